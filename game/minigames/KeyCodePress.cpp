/*
 * Draws a code and two decoys at start, writes the code onto a random hint label, and checks what
 * the player enters against it. On-screen keys and the keyboard end in the same three methods:
 * keyCodePressed fills keysPressed, confirmButton compares, and flushMemory clears the entry and
 * locks the keys for a while. arrayIndex counts the digits entered and confirmationIndex the
 * leading digits found right. Once a code is accepted, closing_ shuts out further keyboard input
 * and cancels while Keypaddoff runs.
 */
#include "game/minigames/KeyCodePress.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/minigames/minigame_util.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using kit::set_active;

void KeyCodePress::start() {
  // A negative arrayLength counts as zero, since the cast alone would turn it into a huge size.
  const auto length = static_cast<std::size_t>(arrayLength < 0 ? 0 : arrayLength);
  for (auto* code : {&vaultkeyCode, &fakeKeyCodes_1, &fakeKeyCodes_2})
    if (code->size() != length) {
      bw::log_warning(object()->path(), ": a code of ", code->size(), " digits for an entry of ", length);
      // The loop below writes all three codes up to length, so a shorter one would be written past
      // its end.
      code->resize(length, 0);
    }
  bw::Random& r = bw::random();
  // Kept in a member because lookAround needs to know later which label holds the real code.
  RandomHintNumber = r.range(0, static_cast<int>(keyCodeHint.size()));
  // With no labels, or an empty reference, the code is still drawn but shown nowhere.
  bw::Text* hint = keyCodeHint.empty() ? nullptr : keyCodeHint[static_cast<std::size_t>(RandomHintNumber)].get();
  std::string digits;
  for (std::size_t i = 0; i < length; ++i) {
    vaultkeyCode[i] = r.range(0, 9);
    fakeKeyCodes_1[i] = r.range(0, 9);
    fakeKeyCodes_2[i] = r.range(0, 9);
    digits += std::to_string(vaultkeyCode[i]);
  }
  // The hint's words in the player's language, then the digits.
  if (hint != nullptr) hint->set_message("{words}{digits}", {{"words", hint->text, true}, {"digits", digits}});
}

void KeyCodePress::update() {
  auto* input = world()->facility<bw::Input>();
  if (input == nullptr || closing_) return;
  // The keyboard belongs to the pause dialog while it is open.
  if (const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get())
    if (const bw::Object* p = g->pause_dailoug.get(); p != nullptr && p->active_self()) return;
  // Relies on the number keys following one another in bw::Key, so that num0 + 3 is the key for 3.
  for (int d = 0; d <= 9; ++d)
    if (input->key_down(static_cast<bw::Key>(static_cast<int>(bw::Key::num0) + d))) {
      const auto i = static_cast<std::size_t>(d);
      // A key the lock holds (or one the scene has not got) takes no typing either.
      bw::Button* key = i < keys.size() ? keys[i].get() : nullptr;
      if (key != nullptr && key->is_interactable()) keyCodePressed(d);
    }
  // Enter obeys the confirm button's own state, so it does nothing until the entry is full or
  // after a confirm has switched the button off.
  if (input->key_down(bw::Key::enter))
    if (bw::Button* c = confirmButton_Scene.get(); c != nullptr && c->is_interactable()) confirmButton();
  // Not tied to the key lock: a cancel during the lock is accepted and extends it.
  if (input->key_down(bw::Key::backspace)) flushMemory();
}

// Does not look at the key lock itself; update() tests the key's state before calling.
void KeyCodePress::keyCodePressed(int digit) {
  // The entry holds at most arrayLength digits, and never more than it has room for.
  if (arrayIndex < arrayLength && arrayIndex < static_cast<int>(keysPressed.size())) {
    keysPressed[static_cast<std::size_t>(arrayIndex)] = digit;
    if (auto* f = textkeyCodeEnteredTextField.get()) f->set_text(f->text() + std::to_string(digit));
    arrayIndex += 1;
  }
  // Confirming opens only with a full entry: with four slots, when the fourth digit brings
  // arrayIndex to 4.
  if (arrayIndex == static_cast<int>(keysPressed.size())) minigame::set_pressable(confirmButton_Scene, true);
}

void KeyCodePress::flushMemory() {
  // A cancel while the lock is closing would turn the green box white and start a key lock.
  if (closing_) return;
  if (auto* f = textkeyCodeEnteredTextField.get()) f->set_text("");
  start_sequence(delayedKeyBehavior());
  keysPressed.assign(4, 0);
  arrayIndex = 0;
  // Must go back to 0 with the entry, or the next confirm would skip the digits matched last time.
  confirmationIndex = 0;
  set_box(1, 1, 1);
}

// key_locks_ counts the waits still running. Cancels at 0 s and 1 s bring it to 2; at 2 s it drops
// to 1 and the keys stay locked, and at 3 s it reaches 0 and they open.
bw::Sequence KeyCodePress::delayedKeyBehavior() {
  // Two quick cancels: the keys come back two seconds after the last one.
  ++key_locks_;
  set_keys_pressable(false);
  co_await bw::wait(2);
  if (--key_locks_ == 0) set_keys_pressable(true);
}

void KeyCodePress::set_keys_pressable(bool on) {
  for (const auto& k : keys) minigame::set_pressable(k, on);
}

void KeyCodePress::set_box(float r, float g, float b) {
  // Keeps the box's own alpha, so only its colour changes.
  if (auto* box = CodeBox.get()) box->set_color(bw::Color{r, g, b, box->color.a});
  // White is the neutral box: no verdict; red wrong, green right.
  if (bw::Image* v = verdict.get()) {
    // Only red and green decide: (1, 1, 1) is neutral and hides the verdict, (1, 0, 0) gives the
    // cross and (0, 1, 0) the tick.
    const bool neutral = r > 0.5f && g > 0.5f;
    v->object()->set_active(!neutral);
    v->set_sprite(r > 0.5f ? "icon_close" : "icon_check");
  }
}

void KeyCodePress::confirmButton() {
  // Switched off before the comparison, so a repeated press cannot judge the same entry twice.
  minigame::set_pressable(confirmButton_Scene, false);
  const int end = std::min(static_cast<int>(keysPressed.size()), static_cast<int>(vaultkeyCode.size()));
  // Stops at the first wrong digit. For code 4712 and entry 4792, confirmationIndex reaches 2, the
  // box turns red and the success test below fails.
  for (int i = confirmationIndex; i < end; ++i) {
    if (keysPressed[static_cast<std::size_t>(i)] != vaultkeyCode[static_cast<std::size_t>(i)]) {
      set_box(1, 0, 0);
      minigame::play(wrongKeyCode);
      break;
    }
    confirmationIndex += 1;
  }
  // The length test matters because unfilled slots hold 0: for code 4700, an entry of just 47
  // would match all four places, but arrayIndex is 2, not 4.
  if (arrayIndex == static_cast<int>(vaultkeyCode.size()) && confirmationIndex >= arrayIndex) {
    set_box(0, 1, 0);
    // The success sound is heard: the closing sequence leaves it to play out.
    minigame::play(rightKeyCode);
    start_sequence(Keypaddoff());
  }
}

bw::Sequence KeyCodePress::Keypaddoff() {
  // Set before the first wait, so update() and flushMemory() stand still for the whole closing.
  closing_ = true;
  set_active(particles, true);
  set_active(panel, false);
  co_await bw::wait(2);
  if (auto* f = textkeyCodeEnteredTextField.get()) f->set_text("");
  set_box(1, 1, 1);
  co_await bw::wait(2);
  // Reached four seconds after the right code, when the level moves on to its next step.
  set_active(objective_panal, false);
  set_active(Clothing_trigger, true);
  object()->set_active(false);
  set_active(particles, false);
}

// Picks the two labels other than position: 0 gives 1 and 2, 1 gives 0 and 2, 2 gives 0 and 1.
// Positions outside 0 to 2 are ignored.
void KeyCodePress::assignOtherHints(int position) {
  if (position < 0 || position > 2) return;
  const int first = position == 0 ? 1 : 0;
  const int second = position == 2 ? 1 : 2;
  auto append = [&](int label, const std::vector<int>& code) {
    // With fewer than three labels, a decoy whose label does not exist is dropped.
    if (label >= static_cast<int>(keyCodeHint.size())) return;
    bw::Text* t = keyCodeHint[static_cast<std::size_t>(label)].get();
    if (t == nullptr) return;
    std::string digits;
    for (int d : code) digits += std::to_string(d);
    t->set_message("{words}{digits}", {{"words", t->text, true}, {"digits", digits}});
  };
  append(first, fakeKeyCodes_1);
  append(second, fakeKeyCodes_2);
}

// Needs start() to have run, since the decoys and RandomHintNumber are made there.
void KeyCodePress::lookAround() {
  // A second look would append the decoys again, and only the keypad knows which label is real.
  if (looked_around_) return;
  looked_around_ = true;
  assignOtherHints(RandomHintNumber);
}

void KeyCodePress::describe(bw::TypeBuilder<KeyCodePress>& t) {
  using K = KeyCodePress;
  t.field<&K::vaultkeyCode>("vaultkeyCode", "the code, one digit an element; made at start")
      .field<&K::fakeKeyCodes_1>("fakeKeyCodes_1", "first decoy code, made at start")
      .field<&K::fakeKeyCodes_2>("fakeKeyCodes_2", "second decoy code, made at start")
      .field<&K::keysPressed>("keysPressed", "the digits entered so far")
      .field<&K::arrayLength>("arrayLength", "most digits the entry takes")
      .field<&K::keys>("keys", "the digit keys, key i typing digit i")
      .field<&K::confirmButton_Scene>("confirmButton_Scene", "the confirm key")
      .field<&K::textkeyCodeEnteredTextField>("textkeyCodeEnteredTextField", "shows the digits entered")
      .field<&K::CodeBox>("CodeBox", "entry box: white neutral, red wrong, green right")
      .field<&K::verdict>("verdict", "shown beside the digits: a cross for a wrong code, a tick for the right one")
      .field<&K::keyCodeHint>("keyCodeHint", "hint labels; one gets the code appended")
      .field<&K::wrongKeyCode>("wrongKeyCode", "wrong-code sound")
      .field<&K::rightKeyCode>("rightKeyCode", "right-code sound")
      .field<&K::panel>("panel", "the keypad panel")
      .field<&K::particles>("particles", "success effect")
      .field<&K::objective_panal>("objective_panal", "the level's objective panel, hidden on success")
      .field<&K::Clothing_trigger>("Clothing_trigger", "the level's next step, activated on success")
      .handler<&K::keyCodePressed>("keyCodePressed")
      .handler<&K::flushMemory>("flushMemory")
      .handler<&K::confirmButton>("confirmButton")
      .handler<&K::assignOtherHints>("assignOtherHints")
      .handler<&K::lookAround>("lookAround");
}

BW_REGISTER_TYPE(KeyCodePress);

}  // namespace brightwood
