/*
 * Fills a type registry with the engine's interface, animation, audio, rendering and lifetime
 * components, each bound to the name that scene data uses for it.
 */
#include "platform/engine/register_models.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/bone_follower.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material_asset.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/scene_lighting.hpp"
#include "platform/scene/lifetime.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/hold_button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/look_area.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace bw {

// The strings are the lookup keys for types named in data, so renaming a C++ class must leave its
// string alone, or files that use the old name no longer find it. There is no guard against a
// second call here, unlike in register_physics_types(); the process-wide register_types() makes
// the call only once. A new component needs a line here before scenes can name it.
void register_model_types(TypeRegistry& r) {
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<HoldButton>("HoldButton");
  r.add<ButtonKey>("ButtonKey");
  r.add<Slider>("Slider");
  r.add<Toggle>("Toggle");
  r.add<InputField>("InputField");
  r.add<Animator>("Animator");
  r.add<AudioSource>("AudioSource");
  r.add<AudioListener>("AudioListener");
  r.add<Joystick>("Joystick");
  r.add<LookArea>("LookArea");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<BoneFollower>("BoneFollower");
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<MaterialAsset>("MaterialAsset");
  r.add<SceneLighting>("SceneLighting");
  r.add<Lifetime>("Lifetime");
}

}  // namespace bw
