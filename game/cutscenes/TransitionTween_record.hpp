#pragma once
// How a TransitionTween reads from scene data; for the .cpp files whose behaviours hold one
// (it brings the registry's JSON machinery with it).
#include "game/cutscenes/TransitionTween.hpp"
#include "platform/anim/record_traits.hpp"
#include "platform/scene/registry.hpp"

constexpr auto brightwood::TransitionTween::members() {
  return std::tuple{bw::record_member("endingTransform", &TransitionTween::endingTransform, true),
                    bw::record_member("tweenDuration", &TransitionTween::tweenDuration)};
}

template <>
struct bw::FieldTraits<brightwood::TransitionTween> : bw::RecordTraits<brightwood::TransitionTween> {};
