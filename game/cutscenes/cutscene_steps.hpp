#pragma once
// The steps every cutscene script is made of, so each script reads as its list of shots: switch
// set pieces and cameras, drive animation parameters, play a voice, reveal a line, place the
// chosen dog. An empty reference skips its step, so one script serves scenes that leave some of
// its pieces out.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/audio/heard.hpp"
#include "game/gameplay/LevelEndHold.hpp"
#include "game/kit/kit.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Animator;
class AudioSource;
class Text;
class SplineMover;
}  // namespace bw

namespace brightwood {

class Gameplay_Script_Handler;

namespace cutscene {

void set_bool(const bw::Ref<bw::Animator>& a, const char* name, bool value);
void set_bool(bw::Object* o, const char* name, bool value);
void trigger(const bw::Ref<bw::Animator>& a, const char* name);
void enable(const bw::Ref<bw::Animator>& a, bool on);
// The animation controller or spline mover of an actor: on the object itself or below it.
bw::Animator* animator_of(bw::Object* o);
bw::SplineMover* mover_of(bw::Object* o);
// Puts `o` where `spot` is and turns it the same way.
void move_to(bw::Object* o, const bw::Ref<bw::Object>& spot);

}  // namespace cutscene

// A cutscene: one sequence, started afresh each time its object is activated (or the behaviour
// enabled) and ended by the engine when the object is deactivated, which also runs stopped().
class SceneScript : public bw::Behaviour {
 public:
  void on_enable() override;
  void on_disable() override;

 protected:
  virtual bw::Sequence play() = 0;
  virtual void stopped() {}
  // Seconds of scaled time, so a paused game holds the scene.
  static auto wait(double seconds) { return bw::wait(seconds); }
};

// A cutscene with a dialogue box: line k of `dialogues` is spoken with voice clip k. A level's
// completion waits for its lines.
class DialogueScene : public SceneScript, public LevelEndHold, public HeardScene {
 public:
  bool holds_level_end() const override { return running_sequences() > 0; }
  bool heard_playing() const override { return running_sequences() > 0; }

  bw::Ref<bw::Object> dialogue;
  bw::Ref<bw::Text> convo;
  std::vector<std::string> dialogues;
  bw::Ref<bw::AudioSource> audio_source;
  std::vector<std::string> audio_clips;

  template <typename T>
  static void describe_dialogue(bw::TypeBuilder<T>& t) {
    t.template field<&T::dialogue>("dialogue", "the dialogue box");
    t.template field<&T::convo>("convo", "the text inside the dialogue box");
    t.template field<&T::dialogues>("dialogues", "the spoken lines in order; line k goes with voice clip k").shown_text();
    t.template field<&T::audio_source>("audio_source", "plays the voice clips");
    t.template field<&T::audio_clips>("audio_clips", "the voice clips by line");
  }

 protected:
  void clear();
  void voice(std::size_t k);
  // Appends line k to the box one character at a time, each followed by `d` seconds; after(i)
  // runs once character i has had its wait. A line is not cleared first.
  bw::Sequence line(std::size_t k, float d, std::function<void(std::size_t)> after = {});
  // The usual shot of an exchange: off the listener's camera, on the speaker's, and who talks.
  void shot(const bw::Ref<bw::Object>& from_cam, const bw::Ref<bw::Object>& to_cam);
  void talk(const bw::Ref<bw::Animator>& speaker, const bw::Ref<bw::Animator>& listener);

 private:
  std::size_t voiced_line_ = static_cast<std::size_t>(-1);  // the line whose voice plays
  std::uint64_t voice_play_ = 0;
};

// A cutscene that places the player's chosen dog ("SelectedDog") from one of its templates.
class DogScene : public SceneScript, public HeardScene {
 public:
  bool heard_playing() const override { return running_sequences() > 0; }
  std::vector<bw::Ref<bw::Object>> Mydogs;
  bw::Ref<bw::Object> SpawningPosition;
  int selectedDog = 0;
  bw::Ref<bw::Object> Mydog;

  template <typename T>
  static void describe_dog(bw::TypeBuilder<T>& t) {
    t.template field<&T::Mydogs>("Mydogs", "one dog template per dog, indexed like the dog choice");
    t.template field<&T::SpawningPosition>("SpawningPosition", "where the dog is placed and which way it faces");
  }

 protected:
  void read_selected_dog();
  // A copy of templates[selectedDog] under this object at SpawningPosition; nullptr (with a
  // warning) when there is no such template.
  bw::Object* place_dog(const std::vector<bw::Ref<bw::Object>>& templates);
  bw::Object* place_dog() { return place_dog(Mydogs); }
  // Entry selectedDog of a per-dog list; empty (with a warning) when the list is short.
  bw::Ref<bw::Object> path_for(const std::vector<bw::Ref<bw::Object>>& per_dog) const;
  // The dog runs along `path` with its spline mover.
  void run_along(const bw::Ref<bw::Object>& path);
  bw::Object* dog() const { return Mydog.get(); }
};

}  // namespace brightwood
