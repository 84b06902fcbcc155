/*
 * Plays music, short effects and level-end sounds through child objects used as numbered channels,
 * and carries volumes between sliders, mixer and preferences. One instance survives scene loads
 * and is reached through a static reference; awake sets that up, prepares the channels and pushes
 * the stored group volumes into the mixer. Music requests share one channel, so a new one replaces
 * the last. Slider changes are applied and saved, while values that come from the store move the
 * sliders without notifying, so they are not saved again.
 */
#include "game/audio/SoundManager_Script.hpp"

#include "game/audio/LevelMusic.hpp"
#include "game/audio/WorldSounds.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/slider.hpp"

namespace brightwood {

void SoundManager_Script::awake() {
  // A scene may bring another manager: the newcomer destroys itself before touching the mixer or
  // the channels.
  if (_instance && _instance.get() != this) {
    world()->destroy(object());
    return;
  }
  _instance = this;
  world()->keep_across_loads(object());
  if (object()->get<WorldSounds>() == nullptr) object()->add<WorldSounds>();
  if (bw::AudioSource* music = channel(music_channel)) music->group = bw::AudioGroup::music;
  // The level-end stings matter more than anything else that sounds with them.
  if (bw::AudioSource* end = channel(level_end_channel)) {
    end->priority = 0;
    end->ducks_music = true;
  }
  // Without this loop the mixer would keep its own group levels until a volume was next changed.
  if (bw::AudioMixer* m = mixer())
    for (auto g : {bw::AudioGroup::music, bw::AudioGroup::effects, bw::AudioGroup::voices, bw::AudioGroup::ambience})
      m->set_group_volume(g, stored_volume(g));
}

namespace {

std::string_view volume_key(bw::AudioGroup g) {
  switch (g) {
    case bw::AudioGroup::music:
      return Keys::savedMusicVolume;
    case bw::AudioGroup::voices:
      return Keys::savedVoicesVolume;
    case bw::AudioGroup::ambience:
      return Keys::savedAmbienceVolume;
    case bw::AudioGroup::effects:
      break;
  }
  // Effects break out of the switch to here, which also covers a value outside the listed groups.
  return Keys::savedEffectsVolume;
}

}  // namespace

// The fallback serves both a missing preferences facility and a key not saved yet; music has a
// default of its own.
float SoundManager_Script::stored_volume(bw::AudioGroup g) const {
  const auto* prefs = world()->facility<bw::Preferences>();
  const float fallback = g == bw::AudioGroup::music ? Keys::savedMusicVolume_default : Keys::savedGroupVolume_default;
  return prefs != nullptr ? prefs->get_float(volume_key(g), fallback) : fallback;
}

void SoundManager_Script::change_group_volume(bw::AudioGroup g, float v) {
  if (bw::AudioMixer* m = mixer()) {
    m->set_group_volume(g, v);
    // Reads the level back so that what is saved is what the mixer holds, even if it adjusted the
    // request; without a mixer, v is saved as given.
    v = m->group_volume(g);
  }
  if (auto* prefs = world()->facility<bw::Preferences>()) prefs->set_float(volume_key(g), v);
}

void SoundManager_Script::changeEffectsVolume(float v) { change_group_volume(bw::AudioGroup::effects, v); }
void SoundManager_Script::changeVoicesVolume(float v) { change_group_volume(bw::AudioGroup::voices, v); }
void SoundManager_Script::changeAmbienceVolume(float v) { change_group_volume(bw::AudioGroup::ambience, v); }

// Channels are the children by position, so their order must match the indexes used here. With 3
// children, index 2 is the last valid one; -1 and 3 give null, as does a child with no audio
// source.
bw::AudioSource* SoundManager_Script::channel(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= object()->child_count()) return nullptr;
  return object()->child(static_cast<std::size_t>(index))->get<bw::AudioSource>();
}

bw::AudioListener* SoundManager_Script::listener() const { return object()->get<bw::AudioListener>(); }

bw::AudioMixer* SoundManager_Script::mixer() const { return world()->facility<bw::AudioMixer>(); }

void SoundManager_Script::play_on(int index, const std::string& clip) {
  bw::AudioSource* source = channel(index);
  if (source == nullptr) return;
  source->set_clip(clip);  // cuts off whatever the channel was playing
  source->play();
}

void SoundManager_Script::playMusic_Sound(std::string temp) {
  bw::AudioSource* music = channel(music_channel);
  if (music == nullptr) return;
  // What fades out keeps its own volume (the panel's quiet music stays quiet as it goes).
  music->cross_fade_to(std::move(temp), music_fade);
  music->set_volume(1.0f);
}

void SoundManager_Script::cross_fade_music(const std::string& clip) {
  const auto* lib = world()->facility<bw::AudioLibrary>();
  // A clip the library does not hold leaves the current music as it is; with no library the name
  // is passed on unchecked.
  if (lib != nullptr && lib->find(clip) == nullptr) return;
  bw::AudioSource* music = channel(music_channel);
  if (music == nullptr) return;
  music->cross_fade_to(clip, music_fade);
  music->set_volume(1.0f);
  music->loop = true;
}

// Chooses in order: the active level's piece, then the mode's own clip if the library has it, then
// gpSound. With no level piece and Mode2 as the first true flag, own is mode2_music; with no flag
// set, mode is 0 and gpSound is used.
std::string SoundManager_Script::gameplay_music() const {
  if (std::string level = LevelMusic::active_piece(*world()); !level.empty()) return level;
  const int mode = GameConstants::Mode1 ? 1 : GameConstants::Mode2 ? 2 : GameConstants::Mode3 ? 3 : 0;
  const std::string own = "mode" + std::to_string(mode) + "_music";
  const auto* lib = world()->facility<bw::AudioLibrary>();
  return mode != 0 && lib != nullptr && lib->find(own) != nullptr ? own : gpSound;
}

void SoundManager_Script::panel_music() {
  // An unnamed panel clip leaves the music as it is.
  if (panelMusic.empty()) return;
  play_on(music_channel, panelMusic);
  if (bw::AudioSource* music = channel(music_channel)) {
    music->loop = true;
    // Half volume stays on the channel until the next playMusic_Sound or cross_fade_music puts it
    // back to full.
    music->set_volume(0.5f);
  }
}

void SoundManager_Script::gp_Sound_Stop() {
  if (bw::AudioSource* music = channel(music_channel)) music->stop();
}

// No clip is set here, so the one the channel last received is played.
void SoundManager_Script::gp_Sound_Resume() {
  if (bw::AudioSource* music = channel(music_channel)) music->play();
}

// Clicks, jumps and kicks share one channel, so a new one cuts off the one before.
void SoundManager_Script::buttonClickSound() { play_on(effects_channel, buttonClick); }
void SoundManager_Script::jump_sound() { play_on(effects_channel, jump); }
void SoundManager_Script::kick_sound() { play_on(effects_channel, kick); }

// A channel of its own keeps these sounds from cutting off clicks or music.
void SoundManager_Script::levelFail_Or_CompleteSound(std::string temp) { play_on(level_end_channel, temp); }

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
  if (bw::AudioSource* end = channel(level_end_channel)) end->stop();
}

void SoundManager_Script::set_AudioListinerVolume(float temp) {
  if (bw::AudioMixer* m = mixer()) m->set_global_volume(temp);
  // Only moves the knob: the value came from the store, so there is nothing to save.
  if (bw::Slider* s = volumeSilder.get()) s->set_value_without_notify(temp);
}

void SoundManager_Script::set_AudioListinerMusic(float temp) {
  if (bw::AudioMixer* m = mixer()) m->set_group_volume(bw::AudioGroup::music, temp);
  if (bw::Slider* s = musicSilder.get()) s->set_value_without_notify(temp);
}

// Master volume goes to the mixer's global level and its own key, apart from the group volumes.
void SoundManager_Script::changeVolume() {
  bw::Slider* s = volumeSilder.get();
  if (s == nullptr) return;
  if (bw::AudioMixer* m = mixer()) m->set_global_volume(s->value());
  world()->facility<bw::Preferences>()->set_float(Keys::savedVolume, s->value());
}

void SoundManager_Script::changeMusic_Vol() {
  bw::Slider* s = musicSilder.get();
  if (s == nullptr) return;
  change_group_volume(bw::AudioGroup::music, s->value());
}

void SoundManager_Script::use_sliders(bw::Ref<bw::Slider> volume, bw::Ref<bw::Slider> music) {
  bw::Ref<SoundManager_Script> self(this);
  // A slider already in use is not subscribed again, since a second listener would run
  // changeVolume twice for one move. An empty reference is accepted and drops the slider, after
  // which the change handlers return early.
  if (volume && volume != volumeSilder) {
    volume->on_value_changed.add_listener([self] {
      if (SoundManager_Script* s = self.get()) s->changeVolume();
    });
  }
  if (music && music != musicSilder) {
    music->on_value_changed.add_listener([self] {
      if (SoundManager_Script* s = self.get()) s->changeMusic_Vol();
    });
  }
  volumeSilder = volume;
  musicSilder = music;
}

void SoundManager_Script::describe(bw::TypeBuilder<SoundManager_Script>& t) {
  using S = SoundManager_Script;
  t.field<&S::mmSound>("mmSound", "menu music clip")
      .field<&S::gpSound>("gpSound", "gameplay music clip")
      .field<&S::buttonClick>("buttonClick", "button click clip")
      .field<&S::levelFail>("levelFail", "level-failed clip")
      .field<&S::levelComplete>("levelComplete", "level-complete clip")
      .field<&S::jump>("jump", "the dog's jump clip")
      .field<&S::kick>("kick", "the dog's kick clip")
      .field<&S::panelMusic>("panelMusic", "quiet music under a level-end panel, after its sting")
      .field<&S::volumeSilder>("volumeSilder", "master-volume slider (the menu hands it over on start)")
      .field<&S::musicSilder>("musicSilder", "music slider (the menu hands it over on start)")
      .handler<&S::playMusic_Sound>("playMusic_Sound")
      .handler<&S::gp_Sound_Stop>("gp_Sound_Stop")
      .handler<&S::gp_Sound_Resume>("gp_Sound_Resume")
      .handler<&S::buttonClickSound>("buttonClickSound")
      .handler<&S::jump_sound>("jump_sound")
      .handler<&S::kick_sound>("kick_sound")
      .handler<&S::levelFail_Or_CompleteSound>("levelFail_Or_CompleteSound")
      .handler<&S::Stop_levelFail_Or_CompleteSound>("Stop_levelFail_Or_CompleteSound")
      .handler<&S::set_AudioListinerVolume>("set_AudioListinerVolume")
      .handler<&S::set_AudioListinerMusic>("set_AudioListinerMusic")
      .handler<&S::changeVolume>("changeVolume")
      .handler<&S::changeMusic_Vol>("changeMusic_Vol")
      .handler<&S::changeEffectsVolume>("changeEffectsVolume")
      .handler<&S::changeVoicesVolume>("changeVoicesVolume")
      .handler<&S::changeAmbienceVolume>("changeAmbienceVolume");
}

BW_REGISTER_TYPE(SoundManager_Script);

}  // namespace brightwood
