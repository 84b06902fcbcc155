#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
class AudioListener;
class AudioMixer;
class Slider;
enum class AudioGroup;
}  // namespace bw

namespace brightwood {

// Plays the game's non-positional sound (music, clicks, effects, level-end clips) and applies
// and saves the volumes: master, and one per group (music, effects, voices, ambience). Created once in the splash scene and kept
// for the whole run; copies in later scenes remove themselves. Its object has four children with an audio source each (0 music, 1
// unused, 2 effects, 3 level end) and an audio listener of its own.
class SoundManager_Script : public bw::Behaviour {
 public:
  static inline bw::Ref<SoundManager_Script> _instance;

  // Clips are names in the engine's clip library.
  std::string mmSound;
  std::string gpSound;
  std::string buttonClick;
  std::string levelFail;
  std::string levelComplete;
  std::string jump;
  std::string kick;
  std::string panelMusic = "panel_music";  // quiet, under a level-end panel after its sting
  bw::Ref<bw::Slider> volumeSilder;
  bw::Ref<bw::Slider> musicSilder;

  static constexpr int music_channel = 0;
  static constexpr int effects_channel = 2;
  static constexpr int level_end_channel = 3;
  // Seconds one piece takes to hand over to the next.
  static constexpr double music_fade = 1.5;

  void awake() override;

  // A new piece cross-fades in from its start; the piece playing already goes on.
  void playMusic_Sound(std::string temp);
  // To `clip` over music_fade seconds (an unknown clip changes nothing).
  void cross_fade_music(const std::string& clip);
  // The music of the level switched on (its LevelMusic), else of the mode being played
  // ("mode<N>_music"), else gpSound.
  std::string gameplay_music() const;
  void gp_Sound_Stop();
  void gp_Sound_Resume();
  void buttonClickSound();
  void jump_sound();
  void kick_sound();
  void levelFail_Or_CompleteSound(std::string temp);
  // Once the sting is over: the panel's quiet music (the world is silenced by then).
  void panel_music();
  void Stop_levelFail_Or_CompleteSound();
  void set_AudioListinerVolume(float temp);
  void set_AudioListinerMusic(float temp);
  void changeVolume();
  void changeMusic_Vol();
  // Set and save a group's volume (a settings slider calls them with its value).
  void changeEffectsVolume(float v);
  void changeVoicesVolume(float v);
  void changeAmbienceVolume(float v);
  // A group's volume as stored (music: savedMusicVolume).
  float stored_volume(bw::AudioGroup g) const;
  // Sets a group's volume now and saves it.
  void change_group_volume(bw::AudioGroup g, float v);

  // The menu hands over its two sliders each time it starts; moving them then changes and saves
  // the volumes. Sliders live in the menu scene, so they are wired here rather than in its data.
  void use_sliders(bw::Ref<bw::Slider> volume, bw::Ref<bw::Slider> music);

  // The source of a channel (child index), or none when the scene lacks it.
  bw::AudioSource* channel(int index) const;
  // The audio listener on the sound manager's object (switched by the gameplay controller).
  bw::AudioListener* listener() const;

  static void describe(bw::TypeBuilder<SoundManager_Script>& t);

 private:
  void play_on(int index, const std::string& clip);
  bw::AudioMixer* mixer() const;
};

}  // namespace brightwood
