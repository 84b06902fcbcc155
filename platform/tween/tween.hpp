#pragma once
#include "platform/scene/world.hpp"

namespace bw {

class TweenSystem final : public System {};

}  // namespace bw
