#pragma once
// The asset catalogue moved to the engine models, so headless runs register the same names.
#include "platform/render/generated_assets.hpp"
