#pragma once
#include <vector>

#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/input/input.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/skin_animation.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/ui/sprite_catalog.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {

// Every facility of the engine models, made together. install() provides each to the world
// (world.facility<Input>(), facility<AudioMixer>(), ...) and adds the systems in frame order:
// Input, UiSystem, AnimationSystem, SkinAnimation, AudioMixer. Install before the first scene loads: components
// join their facility when they are enabled. A world must not run frames after its bundle is
// gone; tearing either down first is fine, as a world's teardown makes no lifecycle calls.
class Models {
 public:
  Models() = default;
  Models(const Models&) = delete;
  Models& operator=(const Models&) = delete;

  void install(World& world);
  void uninstall(World& world);

  Input input;
  UiSystem ui;
  SpriteCatalog sprites;
  AnimationSystem animation;
  AudioLibrary audio_clips;
  AudioMixer audio;
  MaterialLibrary materials;
  TextureLibrary textures;
  RenderSettings render_settings;
  RenderRegistry render;
  SkinAnimation skins;

 private:
  std::vector<World*> worlds_;
};

}  // namespace bw
