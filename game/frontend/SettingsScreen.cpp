/*
 * Turns the player's stored choices into engine settings and into the words on the settings
 * buttons. At start the stored values are applied first and then shown; after that each button
 * handler changes the store and the engine together and calls show() to rewrite the labels.
 * Changing a key takes several frames: Rebind() records the action in waiting_for_, update()
 * watches for the key, and stop_waiting() ends the wait. Engine services are looked up at each use
 * and may be absent, but the preferences must exist, since their pointer is used unchecked.
 */
#include "game/frontend/SettingsScreen.hpp"

#include <algorithm>
#include <cctype>

#include "game/ads/AdsController.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "game/state/Keys.hpp"
#include "game/state/key_actions.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/messages.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace brightwood {
namespace {

void click() {
  if (SoundManager_Script* s = SoundManager_Script::_instance.get()) s->buttonClickSound();
}

void set_text(const bw::Ref<bw::Text>& t, const std::string& s) {
  if (bw::Text* text = t.get()) text->set_text(s);
}

// Passes the English pattern and its named parts separately, so the sentence is put together by
// the text object and not here.
void show_message(const bw::Ref<bw::Text>& t, std::string_view english, bw::MessageArgs args) {
  if (bw::Text* text = t.get()) text->set_message(english, args);
}

// The lambda takes unsigned char because std::toupper is undefined for negative char values.
std::string shown(bw::Key k) {
  std::string s(bw::key_name(k));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// An action without an entry is shown by its own name. That fallback is a view of the caller's
// string, so callers copy it into a std::string at once.
std::string_view label_of(std::string_view action) {
  for (const KeyAction& a : key_actions())
    if (a.action == action) return a.label;
  return action;
}

// Keys a gameplay action may go on: the letters, the digits, Space and Shift. Escape, Enter, Tab
// and the arrows stay the menus' own.
bool bindable(bw::Key k) { return (k >= bw::Key::a && k <= bw::Key::num9) || k == bw::Key::space || k == bw::Key::shift; }

// Clamps the stored step so it can index a table even when the table has become shorter: with four
// sizes, a stored 7 gives 3 and a stored -1 gives 0. Nothing stored gives 0.
int step_of(const bw::Preferences& p, std::string_view key, int count) { return std::clamp(p.get_int(key, 0), 0, count - 1); }

}  // namespace

// The order matters: show() reads full screen, language and key bindings back from the engine, so
// the stored values have to be in place first.
void SettingsScreen::start() {
  apply_stored();
  show();
}

void SettingsScreen::apply_stored() {
  auto& prefs = *world()->facility<bw::Preferences>();
  if (auto* rs = world()->facility<bw::RenderSettings>()) {
    // Full screen and window size are touched only when the player has chosen them; otherwise the
    // window stays as the engine opened it.
    if (prefs.has(Keys::Fullscreen)) rs->set_fullscreen(prefs.get_int(Keys::Fullscreen, 0) != 0);
    if (prefs.has(Keys::WindowSize)) {
      const Size s = window_sizes[step_of(prefs, Keys::WindowSize, std::size(window_sizes))];
      rs->set_window_size(s.width, s.height);
    }
  }
  if (auto* ui = world()->facility<bw::UiSystem>())
    ui->set_text_scale(text_scales[step_of(prefs, Keys::TextSize, std::size(text_scales))]);
  // With nothing stored the default is 1, so the game goes quiet in the background. show() and
  // ToggleMuteUnfocused() use the same default and must stay in step with it.
  if (auto* mixer = world()->facility<bw::AudioMixer>()) mixer->mute_when_unfocused = prefs.get_int(Keys::MuteUnfocused, 1) != 0;
  // The command line's language holds for its run; otherwise the stored one, or the system's.
  if (!bw::language_fixed()) bw::set_language(prefs.get_string(Keys::Language));
  if (auto* in = world()->facility<bw::Input>()) {
    // Starting from the default keys makes the result depend only on the store, not on bindings
    // left from earlier.
    in->reset_bindings();
    // Loops over a copy, because bind() changes the bindings and can move a second action's key as
    // well.
    for (const bw::Input::Binding& b : std::vector(in->bindings())) {
      const auto k = bw::key_from_name(prefs.get_string(Keys::Key_action(b.action)));
      // A stored name that is no known key, or a key kept for the menus, is ignored and the action
      // keeps the key it has.
      if (k && bindable(*k)) in->bind(b.action, *k);
    }
  }
}

void SettingsScreen::show() {
  auto& prefs = *world()->facility<bw::Preferences>();
  if (const auto* rs = world()->facility<bw::RenderSettings>()) {
    // Remembered so that update() can notice a change made elsewhere; without it the labels would
    // be rewritten each frame or go stale.
    shown_fullscreen_ = rs->fullscreen();
    set_text(fullscreenLabel, rs->fullscreen() ? bw::N_("FULL SCREEN: ON") : bw::N_("FULL SCREEN: OFF"));
    const Size s = window_sizes[step_of(prefs, Keys::WindowSize, std::size(window_sizes))];
    show_message(windowSizeLabel, "WINDOW: {width} x {height}",
                 {{"width", std::to_string(s.width)}, {"height", std::to_string(s.height)}});
  }
  static constexpr const char* text_steps[] = {bw::N_("TEXT: NORMAL"), bw::N_("TEXT: LARGE"), bw::N_("TEXT: LARGEST")};
  set_text(textSizeLabel, (text_steps[step_of(prefs, Keys::TextSize, std::size(text_scales))]));
  set_text(muteLabel,
           prefs.get_int(Keys::MuteUnfocused, 1) != 0 ? bw::N_("QUIET IN BACKGROUND: ON") : bw::N_("QUIET IN BACKGROUND: OFF"));
  // A player who was never asked counts as having said yes, which is also what ToggleConsent()
  // starts from.
  const bool consent = !prefs.has(Keys::ConsentAnswer) || prefs.get_int(Keys::ConsentAnswer, 1) != 0;
  set_text(consentLabel, consent ? bw::N_("PERSONALISED ADS: YES") : bw::N_("PERSONALISED ADS: NO"));
  // Each language by its own name, so a player who cannot read the current one finds theirs.
  show_message(languageLabel, "LANGUAGE: {name}", {{"name", bw::language_name(bw::language())}});
  const auto* in = world()->facility<bw::Input>();
  bw::Object* rows = keyRows.get();
  // The key rows come last, so a screen without them still gets its other labels.
  if (in == nullptr || rows == nullptr) return;
  for (const bw::Input::Binding& b : in->bindings()) {
    // Rows are matched by action name; an action without a row, a "Key" child or a text is passed
    // over.
    bw::Object* row = rows->find(b.action);
    bw::Object* key = row != nullptr ? row->find("Key") : nullptr;
    bw::Text* t = key != nullptr ? key->get_in_children<bw::Text>(true) : nullptr;
    // When no key is awaited, waiting_for_ is empty and equals no action, so each row shows its
    // key.
    if (t != nullptr) t->set_text(waiting_for_ == b.action ? bw::N_("press a key") : shown(b.key));
  }
}

void SettingsScreen::ToggleFullscreen() {
  click();
  auto* rs = world()->facility<bw::RenderSettings>();
  if (rs == nullptr) return;
  rs->set_fullscreen(!rs->fullscreen());
  // Stores what the engine reports after the switch rather than what was asked for.
  world()->facility<bw::Preferences>()->set_int(Keys::Fullscreen, rs->fullscreen() ? 1 : 0);
  show();
}

void SettingsScreen::NextWindowSize() {
  click();
  auto& prefs = *world()->facility<bw::Preferences>();
  // The first press with nothing stored picks the size the label already shows: 0 + 0 gives 1280 x
  // 720. Later presses move on one, and from the last, (3 + 1) % 4 returns to 0.
  const int next = (step_of(prefs, Keys::WindowSize, std::size(window_sizes)) + (prefs.has(Keys::WindowSize) ? 1 : 0)) %
                   static_cast<int>(std::size(window_sizes));
  prefs.set_int(Keys::WindowSize, next);
  // A window size only means something out of full screen.
  if (auto* rs = world()->facility<bw::RenderSettings>()) {
    rs->set_window_size(window_sizes[next].width, window_sizes[next].height);
    rs->set_fullscreen(false);
    // Stored as well, or apply_stored() would go back to full screen at the next start.
    prefs.set_int(Keys::Fullscreen, 0);
  }
  show();
}

void SettingsScreen::NextTextSize() {
  click();
  auto& prefs = *world()->facility<bw::Preferences>();
  // Wraps round after the largest: from step 2, (2 + 1) % 3 gives 0, the 1.0 scale.
  const int next = (step_of(prefs, Keys::TextSize, std::size(text_scales)) + 1) % static_cast<int>(std::size(text_scales));
  prefs.set_int(Keys::TextSize, next);
  if (auto* ui = world()->facility<bw::UiSystem>()) ui->set_text_scale(text_scales[next]);
  show();
}

void SettingsScreen::NextLanguage() {
  click();
  const std::vector<std::string> codes = bw::languages();
  const auto at = std::find(codes.begin(), codes.end(), bw::language());
  // The last language, or a current one that is not in the list, leads to the first.
  const std::string next = at == codes.end() || at + 1 == codes.end() ? codes.front() : *(at + 1);
  bw::set_language(next);
  world()->facility<bw::Preferences>()->set_string(Keys::Language, next);
  // The key settings' line was written in the language before.
  set_text(keysStatus, "");
  show();
}

void SettingsScreen::ToggleMuteUnfocused() {
  click();
  auto& prefs = *world()->facility<bw::Preferences>();
  // True only when 0 is stored, so the first press on an untouched setting turns the default off.
  const bool mute = prefs.get_int(Keys::MuteUnfocused, 1) == 0;
  prefs.set_int(Keys::MuteUnfocused, mute ? 1 : 0);
  if (auto* mixer = world()->facility<bw::AudioMixer>()) mixer->mute_when_unfocused = mute;
  show();
}

void SettingsScreen::ToggleConsent() {
  click();
  auto& prefs = *world()->facility<bw::Preferences>();
  // The new answer is the opposite of the one shown. Never asked shows yes, so the first press
  // stores no; a stored 0 becomes yes.
  const bool consent = prefs.has(Keys::ConsentAnswer) && prefs.get_int(Keys::ConsentAnswer, 1) == 0;
  prefs.set_int(Keys::ConsentAccepted, 1);
  prefs.set_int(Keys::ConsentAnswer, consent ? 1 : 0);
  // Tells a running ads controller at once; without one the answer is still stored.
  if (AdsController* ads = AdsController::AdUtility.get()) ads->set_consent(consent);
  show();
}

void SettingsScreen::Rebind(std::string action) {
  click();
  const auto* in = world()->facility<bw::Input>();
  // An unknown action returns before any state changes, so the screen never waits on behalf of an
  // action that has no binding.
  if (in == nullptr || !in->binding(action)) return;
  waiting_for_ = action;
  // Keeps the menu focus from acting on the key the player is about to choose. stop_waiting() must
  // clear it again.
  if (auto* ui = world()->facility<bw::UiSystem>()) ui->capturing_keys = true;
  show_message(keysStatus, "Press the key for {action} (Escape: keep it)", {{"action", std::string(label_of(action)), true}});
  show();
}

void SettingsScreen::ResetKeys() {
  click();
  // Ends a pending wait first, so that show() writes that row's key and not the prompt.
  stop_waiting();
  auto& prefs = *world()->facility<bw::Preferences>();
  if (auto* in = world()->facility<bw::Input>()) {
    in->reset_bindings();
    // Removing the entries, rather than storing the defaults, lets the next start keep whatever
    // the default keys are then.
    for (const bw::Input::Binding& b : in->bindings()) prefs.remove(Keys::Key_action(b.action));
  }
  set_text(keysStatus, bw::N_("Every key is back as it came"));
  show();
}

void SettingsScreen::update() {
  // F11 switches full screen behind the screen's back: the switch says what it is now.
  if (const auto* rs = world()->facility<bw::RenderSettings>(); rs != nullptr && rs->fullscreen() != shown_fullscreen_) show();
  if (!waiting_for_) return;
  auto* in = world()->facility<bw::Input>();
  if (in == nullptr) return;
  // Checked before the loop, where this key would only be refused as a menu key and the wait could
  // not be given up.
  if (in->key_down(bw::Key::back)) {
    // Consumed so the same press does not also count as a step back in the menu.
    in->consume_key(bw::Key::back);
    set_text(keysStatus, "");
    stop_waiting();
    show();
    return;
  }
  // If several keys go down in one frame, the first in the order of the Key enum is taken.
  for (int i = 0; i < static_cast<int>(bw::Key::count); ++i) {
    const auto k = static_cast<bw::Key>(i);
    if (!in->key_down(k)) continue;
    // A refused key leaves waiting_for_ set, so the player can simply press another.
    if (!bindable(k)) {
      show_message(keysStatus, "{key} stays the menus' key: choose another", {{"key", shown(k)}});
      return;
    }
    const std::string action = *waiting_for_;
    // Read before bind() replaces it, since this is the key the other action receives in an
    // exchange.
    const auto before = in->binding(action);
    const auto swapped = in->bind(action, k);
    auto& prefs = *world()->facility<bw::Preferences>();
    prefs.set_string(Keys::Key_action(action), std::string(bw::key_name(k)));
    if (swapped && before) {
      // Both sides of an exchange are stored. If bark is on B and the player picks E from another
      // action, bark is stored with E and the other with B.
      prefs.set_string(Keys::Key_action(*swapped), std::string(bw::key_name(*before)));
      show_message(keysStatus, "{action}: {key} (it was {other}'s key; {other} is now {old})",
                   {{"action", std::string(label_of(action)), true},
                    {"key", shown(k)},
                    {"other", std::string(label_of(*swapped)), true},
                    {"old", shown(*before)}});
    } else {
      show_message(keysStatus, "{action}: {key}", {{"action", std::string(label_of(action)), true}, {"key", shown(k)}});
    }
    // Consumed so that the press which chose the key does not also trigger the action now on it.
    in->consume_key(k);
    stop_waiting();
    show();
    return;
  }
}

void SettingsScreen::stop_waiting() {
  waiting_for_.reset();
  // The frame's keys were read before this one: the focus takes keys again from the next.
  if (auto* ui = world()->facility<bw::UiSystem>()) ui->capturing_keys = false;
}

// Closing the screen during a wait would otherwise leave capturing_keys on and the menu focus
// without keys.
void SettingsScreen::on_disable() { stop_waiting(); }

void SettingsScreen::describe(bw::TypeBuilder<SettingsScreen>& t) {
  using S = SettingsScreen;
  t.field<&S::fullscreenLabel>("fullscreenLabel", "text of the full-screen switch")
      .field<&S::windowSizeLabel>("windowSizeLabel", "text of the window size button")
      .field<&S::textSizeLabel>("textSizeLabel", "text of the text size button")
      .field<&S::muteLabel>("muteLabel", "text of the quiet-in-background switch")
      .field<&S::consentLabel>("consentLabel", "text of the consent switch")
      .field<&S::languageLabel>("languageLabel", "text of the language button")
      .field<&S::keysStatus>("keysStatus", "the key settings' line for what happened")
      .field<&S::keyRows>("keyRows", "the key rows, each named by its action with a child Key")
      .handler<&S::ToggleFullscreen>("ToggleFullscreen")
      .handler<&S::NextWindowSize>("NextWindowSize")
      .handler<&S::NextTextSize>("NextTextSize")
      .handler<&S::ToggleMuteUnfocused>("ToggleMuteUnfocused")
      .handler<&S::ToggleConsent>("ToggleConsent")
      .handler<&S::NextLanguage>("NextLanguage")
      .handler<&S::Rebind>("Rebind")
      .handler<&S::ResetKeys>("ResetKeys");
}

BW_REGISTER_TYPE(SettingsScreen);

}  // namespace brightwood
