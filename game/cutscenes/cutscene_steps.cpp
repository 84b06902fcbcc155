#include "game/cutscenes/cutscene_steps.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {
namespace cutscene {

void set_bool(const bw::Ref<bw::Animator>& a, const char* name, bool value) {
  if (bw::Animator* anim = a.get()) anim->set_bool(name, value);
}

void set_bool(bw::Object* o, const char* name, bool value) {
  if (bw::Animator* anim = animator_of(o)) anim->set_bool(name, value);
}

void trigger(const bw::Ref<bw::Animator>& a, const char* name) {
  if (bw::Animator* anim = a.get()) anim->set_trigger(name);
}

void enable(const bw::Ref<bw::Animator>& a, bool on) {
  if (bw::Animator* anim = a.get()) anim->set_enabled(on);
}

// The object's own animator wins over one found in its children; null when there is neither.
bw::Animator* animator_of(bw::Object* o) {
  if (o == nullptr) return nullptr;
  if (auto* a = o->get<bw::Animator>()) return a;
  return o->get_in_children<bw::Animator>(true);
}

// Same search order as animator_of.
bw::SplineMover* mover_of(bw::Object* o) {
  if (o == nullptr) return nullptr;
  if (auto* m = o->get<bw::SplineMover>()) return m;
  return o->get_in_children<bw::SplineMover>(true);
}

// Copies both position and rotation, or changes nothing if either object is missing.
void move_to(bw::Object* o, const bw::Ref<bw::Object>& spot) {
  bw::Object* s = spot.get();
  if (o == nullptr || s == nullptr) return;
  o->set_position(s->position());
  o->set_euler(s->euler());
}

}  // namespace cutscene

// Disabling only the behaviour leaves its sequence running; enabled again, it starts over rather
// than playing twice.
void SceneScript::on_enable() {
  stop_all_sequences();
  start_sequence(play());
}

void SceneScript::on_disable() { stopped(); }

// --- dialogue -------------------------------------------------------------------------------

void DialogueScene::clear() {
  if (bw::Text* t = convo.get()) t->set_text("");
}

void DialogueScene::voice(std::size_t k) {
  bw::AudioSource* source = audio_source.get();
  if (source == nullptr) return;
  if (k >= audio_clips.size()) {
    bw::log_warning(object()->path(), ": no voice clip ", k, " (", audio_clips.size(), " given)");
    return;
  }
  source->set_clip(audio_clips[k]);
  // The babble goes on for as long as the line is being revealed, and line() stops it there.
  source->loop = true;
  source->group = bw::AudioGroup::voices;
  source->play();
  voiced_line_ = k;
  voice_play_ = source->play_id();
}

namespace {

// Bytes of the UTF-8 character starting with `lead`, so a line is revealed by characters.
std::size_t utf8_length(unsigned char lead) {
  // Tested from the highest lead byte down: 0xE2 gives 3, 0xC3 gives 2 and plain ASCII 1. A stray
  // continuation byte also gives 1, so the caller still moves forward.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t characters(const std::string& s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Where the English stands when `typed` of the translation's `of` bytes are typed: as far along,
// cut between characters.
std::size_t english_cut(const std::string& english, std::size_t typed, std::size_t of) {
  if (typed >= of) return english.size();
  std::size_t cut = english.size() * typed / of;
  while (cut > 0 && cut < english.size() && (static_cast<unsigned char>(english[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

bw::Sequence DialogueScene::line(std::size_t k, float d, std::function<void(std::size_t)> after) {
  if (k >= dialogues.size()) {
    bw::log_warning(object()->path(), ": no line ", k, " (", dialogues.size(), " given)");
    co_return;
  }
  // Typed out in the player's language; the text itself keeps the English, as far along. A line
  // lasts as long in every language (its voice clip and the scene's cuts are timed to it), and
  // `after` hears of each character of the English, so a cut at one still comes.
  const std::string english = dialogues[k];
  const std::string text = bw::tr(english);
  bw::Text* box = convo.get();
  const std::string english_before = box != nullptr ? box->text : std::string();
  const std::string shown_before = box != nullptr ? box->shown() : std::string();
  const bw::Time& clock = world()->time();
  // Each character is due d after the one before, counted from the line's start, so a frame that
  // ends late does not add up over a long line.
  double due = clock.time;
  const std::size_t english_chars = characters(english), shown_chars = characters(text);
  const double step =
      shown_chars > 0 ? static_cast<double>(d) * static_cast<double>(english_chars) / static_cast<double>(shown_chars) : d;
  std::size_t told = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = std::min(utf8_length(static_cast<unsigned char>(text[at])), text.size() - at);
    at += n;
    const std::string typed = english.substr(0, english_cut(english, at, text.size()));
    if (bw::Text* t = convo.get()) t->set_typed(english_before + typed, shown_before + text.substr(0, at));
    due += step;
    if (due > clock.time) co_await wait(due - clock.time);
    for (const std::size_t now = characters(typed); told < now; ++told)
      if (after) after(told);
  }
  // The line is out: its speaker falls silent (unless another start took the source since).
  bw::AudioSource* source = audio_source.get();
  if (source != nullptr && voiced_line_ == k && source->play_id() == voice_play_) source->stop();
}

void DialogueScene::shot(const bw::Ref<bw::Object>& from_cam, const bw::Ref<bw::Object>& to_cam) {
  kit::set_active(from_cam, false);
  kit::set_active(to_cam, true);
}

void DialogueScene::talk(const bw::Ref<bw::Animator>& speaker, const bw::Ref<bw::Animator>& listener) {
  cutscene::set_bool(speaker, "talk", true);
  cutscene::set_bool(listener, "talk", false);
}

// --- the chosen dog -------------------------------------------------------------------------

void DogScene::read_selected_dog() { selectedDog = world()->facility<bw::Preferences>()->get_int(Keys::SelectedDog, 0); }

// Copies the template at the stored index into the world and keeps the copy in Mydog. With no
// template for that index it logs, returns null and leaves Mydog as it was.
bw::Object* DogScene::place_dog(const std::vector<bw::Ref<bw::Object>>& templates) {
  bw::Object* templ = selectedDog >= 0 && selectedDog < static_cast<int>(templates.size())
                          ? templates[static_cast<std::size_t>(selectedDog)].get()
                          : nullptr;
  if (templ == nullptr) {
    bw::log_warning(object()->path(), ": no dog template for SelectedDog ", selectedDog, " (", templates.size(), " given)");
    return nullptr;
  }
  bw::Object* spot = SpawningPosition.get();
  // Without a spawning spot the copy appears at this object's position.
  const bw::Vec3 at = spot != nullptr ? spot->position() : object()->position();
  bw::Object* made = world()->instantiate(*templ, at, bw::Quat(1, 0, 0, 0), object());
  // Gives the copy the spot's rotation too, which the instantiate call does not pass; without a
  // spot this does nothing.
  cutscene::move_to(made, SpawningPosition);
  Mydog = made;
  return made;
}

// Takes the path with the same index as the dog, or gives an empty reference after a warning.
bw::Ref<bw::Object> DogScene::path_for(const std::vector<bw::Ref<bw::Object>>& per_dog) const {
  if (selectedDog >= 0 && selectedDog < static_cast<int>(per_dog.size())) return per_dog[static_cast<std::size_t>(selectedDog)];
  bw::log_warning(object()->path(), ": no path for SelectedDog ", selectedDog, " (", per_dog.size(), " given)");
  return {};
}

void DogScene::run_along(const bw::Ref<bw::Object>& path) {
  bw::SplineMover* mover = cutscene::mover_of(dog());
  // Leaves before StartRunning is set, so a dog without a mover does not run on the spot.
  if (mover == nullptr) return;
  mover->set_enabled(true);
  cutscene::set_bool(dog(), "StartRunning", true);
  mover->set_path(path.get());
}

}  // namespace brightwood
