#pragma once
#include "platform/scene/registry.hpp"

namespace bw {

// Registers every engine model component under its scene name: RectTransform, Canvas,
// CanvasGroup, Image, Text, Button, Slider, Toggle, InputField, Animator, AudioSource,
// AudioListener, Joystick, LookArea, MeshRenderer, Camera, Light, MaterialAsset, SceneLighting.
// Call once per registry (adding a name twice throws).
void register_model_types(TypeRegistry& registry);

}  // namespace bw
