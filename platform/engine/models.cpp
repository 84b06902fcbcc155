/*
 * Connects one bundle of engine facilities to a world and takes it out again. install() provides
 * each facility by type, fills in missing clip lengths, tells the mixer where sound is heard from
 * and then adds the systems in frame order. uninstall() removes those systems before it replaces
 * the facilities with null. The list of worlds lets a repeated call for the same world return at
 * once.
 */
#include "platform/engine/models.hpp"

#include <algorithm>

#include "platform/audio/generated_clips.hpp"
#include "platform/render/camera.hpp"

namespace bw {
namespace {

// T can be deduced from a real pointer, but uninstall() passes nullptr and so has to name T
// itself.
template <typename T>
void set(World& w, T* f) {
  w.provide<T>(f);
}

}  // namespace

void Models::install(World& w) {
  if (std::find(worlds_.begin(), worlds_.end(), &w) != worlds_.end()) return;
  set(w, &input);
  set(w, &ui);
  set(w, &sprites);
  set(w, &animation);
  // Generated clips by length, so sounds end on time headless too; the window replaces them with
  // what it actually plays.
  for (const auto& c : generated_clips())
    if (audio_clips.find(c.name) == nullptr) audio_clips.add(c.name, c.seconds);
  set(w, &audio_clips);
  set(w, &audio);
  // The camera is looked up when the callback runs, so a change of active camera needs no new call
  // here.
  audio.set_heard_from([](const World& world) -> const Object* {
    const Camera* c = active_camera(world);
    return c != nullptr ? c->object() : nullptr;
  });
  set(w, &materials);
  set(w, &textures);
  set(w, &render_settings);
  set(w, &render);
  set(w, &skins);
  w.add_system(&input);
  w.add_system(&ui);
  w.add_system(&animation);
  w.add_system(&skins);
  w.add_system(&audio);
  worlds_.push_back(&w);
}

// Mirrors install(): a system or facility added there needs its removal here too.
void Models::uninstall(World& w) {
  auto it = std::find(worlds_.begin(), worlds_.end(), &w);
  if (it == worlds_.end()) return;
  worlds_.erase(it);
  w.remove_system(&input);
  w.remove_system(&ui);
  w.remove_system(&animation);
  w.remove_system(&skins);
  w.remove_system(&audio);
  set<Input>(w, nullptr);
  set<UiSystem>(w, nullptr);
  set<SpriteCatalog>(w, nullptr);
  set<AnimationSystem>(w, nullptr);
  set<AudioLibrary>(w, nullptr);
  set<AudioMixer>(w, nullptr);
  set<MaterialLibrary>(w, nullptr);
  set<TextureLibrary>(w, nullptr);
  set<RenderSettings>(w, nullptr);
  set<RenderRegistry>(w, nullptr);
  set<SkinAnimation>(w, nullptr);
}

}  // namespace bw
