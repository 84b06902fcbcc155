/*
 * Forward declarations let headers name the animation types without including their definitions.
 */
#pragma once

namespace bw {

struct AnimatorParameter;
struct AnimationEvent;
struct AnimationClip;
struct AnimatorTransition;
class Animator;
class AnimationSystem;

}  // namespace bw
