// The keypad: the code and its hint, entry, cancel with its key lock, wrong and right codes.
#include <set>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/minigames/KeyCodePress.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "tests/game/minigames/minigames_fixture.hpp"

namespace brightwood::test {
namespace {

// Works the keypad by its on-screen keys and by keyboard taps, then judges it by the entry text,
// the box colour, the verdict shape and the panels shown. The code is random, so tests read it
// from the live behaviour or overwrite it before typing. A cancel locks the digit keys for two
// seconds, and a test that types again must first run past that time. Loops that need another code
// or a clean entry call SetUp() again, which builds a new engine.
const std::string keys = "/Keypad/Panel/Keys/";
const char* const hint_text[] = {"Desk note: ", "Fridge note: ", "Diary page: "};

struct KeypadTest : MiniGameFixture {
  void SetUp() override {
    MiniGameFixture::SetUp();
    open("Keypad");
    h->step();
    pad = &behaviour<KeyCodePress>("/Keypad");
  }
  std::string entry() { return behaviour<bw::InputField>("/Keypad/Panel/CodeBox").text(); }
  bw::Color box() { return behaviour<bw::Image>("/Keypad/Panel/CodeBox").color; }
  // The shape beside the digits, for those who cannot tell red from green: "" while none shows.
  std::string verdict() {
    const std::string path = "/Keypad/Panel/CodeBox/Verdict";
    return active(path) ? behaviour<bw::Image>(path).sprite : "";
  }
  bool pressable(const std::string& key) { return behaviour<bw::Button>(keys + key).is_interactable(); }
  // Every digit goes through press(), which fails the test if the key refuses it, so the digit
  // keys must be unlocked when this is called.
  void type(const std::vector<int>& digits) {
    for (int d : digits) press(keys + "Key" + std::to_string(d));
  }
  // Changes only the third digit and keeps it within 0 to 8: {4, 8, 5, 5} becomes {4, 8, 6, 5},
  // and an 8 wraps to 0. The result therefore always differs from the real code in one place.
  std::vector<int> wrong_code() {
    std::vector<int> w = pad->vaultkeyCode;
    w[2] = (w[2] + 1) % 9;
    return w;
  }
  KeyCodePress* pad = nullptr;
};

TEST_F(KeypadTest, TheCodeIsFourDigitsBelowNineAppendedToOneHint) {
  std::set<int> hints;
  for (int run = 0; run < 20; ++run) {
    // The seed must be set before SetUp(), which hands it to the new engine. Seeds 1 to 20 give
    // the different codes and labels.
    seed = static_cast<std::uint64_t>(run + 1);
    SetUp();
    hints.insert(pad->RandomHintNumber);
    ASSERT_EQ(pad->vaultkeyCode.size(), 4u);
    std::string digits;
    for (int d : pad->vaultkeyCode) {
      EXPECT_GE(d, 0);
      EXPECT_LE(d, 8);
      digits += std::to_string(d);
    }
    for (int i = 0; i < 3; ++i) {
      const std::string shown = h->text("/Keypad/Hints/Note" + std::to_string(i) + "/Text");
      EXPECT_EQ(shown, std::string(hint_text[i]) + (i == pad->RandomHintNumber ? digits : ""));
    }
  }
  EXPECT_EQ(hints.size(), 3u) << "every hint label can carry the code";
}

std::string digits_of(const std::vector<int>& code) {
  std::string s;
  for (int d : code) s += std::to_string(d);
  return s;
}

TEST_F(KeypadTest, LookingAroundPutsTheDecoysOnTheOtherTwoLabelsOnce) {
  std::set<int> seen;
  for (int run = 0; run < 20 && seen.size() < 3; ++run) {
    seed = static_cast<std::uint64_t>(run + 1);
    SetUp();
    const int real = pad->RandomHintNumber;
    // A label already covered by an earlier seed is skipped, and the loop ends once all three have
    // carried the code.
    if (!seen.insert(real).second) continue;
    SCOPED_TRACE("the code on label " + std::to_string(real));
    pad->lookAround();
    // The second call must change nothing: a decoy appended twice would make the label differ from
    // the text wanted below.
    pad->lookAround();
    // The lower-numbered other label gets the first decoy, the higher-numbered the second.
    const std::string first = digits_of(pad->fakeKeyCodes_1), second = digits_of(pad->fakeKeyCodes_2);
    std::vector<std::string> want;
    // With the code on label 1, label 0 takes the first decoy and raises other to 1, label 1 takes
    // the code, and label 2 takes the second decoy.
    for (int i = 0, other = 0; i < 3; ++i)
      want.push_back(hint_text[i] + (i == real ? digits_of(pad->vaultkeyCode) : other++ == 0 ? first : second));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h->text("/Keypad/Hints/Note" + std::to_string(i) + "/Text"), want[i]);
    // The code itself still opens the keypad; a decoy does not.
    type(pad->fakeKeyCodes_1 == pad->vaultkeyCode ? pad->fakeKeyCodes_2 : pad->fakeKeyCodes_1);
    // The decoy just typed is the first one, unless it happens to equal the real code. In that
    // case the second is used, so that red is the right answer.
    press(keys + "Confirm");
    EXPECT_EQ(box(), (bw::Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(KeypadTest, DecoysGoWhereThePositionSaysAndNowhereForAnotherPosition) {
  struct Case {
    int position;
    int first_label, second_label;  // -1: none
  };
  const Case cases[] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {-1, -1, -1}, {3, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    SetUp();
    std::vector<std::string> before;
    // One label already carries the real code, at a place the seed decides. Taking the texts
    // beforehand lets the check look only at what the call appends.
    for (int i = 0; i < 3; ++i) before.push_back(h->text("/Keypad/Hints/Note" + std::to_string(i) + "/Text"));
    pad->assignOtherHints(c.position);
    for (int i = 0; i < 3; ++i) {
      // For positions -1 and 3 both label numbers are -1, which no i equals, so nothing may be
      // added.
      const std::string added = i == c.first_label    ? digits_of(pad->fakeKeyCodes_1)
                                : i == c.second_label ? digits_of(pad->fakeKeyCodes_2)
                                                      : "";
      EXPECT_EQ(h->text("/Keypad/Hints/Note" + std::to_string(i) + "/Text"), before[static_cast<std::size_t>(i)] + added);
    }
  }
}

TEST_F(KeypadTest, EntryTakesFourDigitsAndAWrongCodeStaysRedUntilACancel) {
  EXPECT_FALSE(pressable("Confirm"));
  type({1, 2, 3});
  EXPECT_FALSE(pressable("Confirm"));
  // The entry already holds three digits, so the first of these four fills it and the other three
  // are dropped.
  type(wrong_code());
  EXPECT_EQ(entry().size(), 4u) << "more digits than the entry holds store nothing";
  EXPECT_TRUE(pressable("Confirm"));

  // Fill again with a wrong code: cancel, wait out the lock, type it.
  press(keys + "Cancel");
  h->run(2.05);
  type(wrong_code());
  EXPECT_EQ(verdict(), "");
  press(keys + "Confirm");
  EXPECT_EQ(box(), (bw::Color{1, 0, 0, 1}));
  EXPECT_EQ(verdict(), "icon_close");
  EXPECT_TRUE(sound("/Keypad/Sounds/Wrong").is_playing());
  EXPECT_FALSE(pressable("Confirm"));
  // A further digit stores nothing but lets the same entry be confirmed again: it fails again.
  type({5});
  EXPECT_TRUE(pressable("Confirm"));
  press(keys + "Confirm");
  EXPECT_EQ(box(), (bw::Color{1, 0, 0, 1}));
  EXPECT_TRUE(active("/Keypad/Panel"));

  // Cancel: empty entry, white box, the digit keys locked for two seconds.
  press(keys + "Cancel");
  EXPECT_EQ(entry(), "");
  EXPECT_EQ(box(), (bw::Color{1, 1, 1, 1}));
  EXPECT_EQ(verdict(), "");
  EXPECT_FALSE(pressable("Key1"));
  // Calls the harness directly because a refusal is expected here, and press() would count it as a
  // failure.
  EXPECT_FALSE(h->press(keys + "Key1"));
  h->run(1.9);
  EXPECT_FALSE(pressable("Key1"));
  h->run(0.15);
  EXPECT_TRUE(pressable("Key1"));
  type(pad->vaultkeyCode);
  press(keys + "Confirm");
  EXPECT_EQ(box(), (bw::Color{0, 1, 0, 1}));
  EXPECT_TRUE(active("/Keypad/Unlocked")) << "the right code is told in words too";
}

TEST_F(KeypadTest, ConfirmingAnEmptyEntryAfterACancelIsNotAccepted) {
  // The right code is typed but never confirmed, so a match remembered past the cancel would turn
  // the box green on an empty entry.
  type(pad->vaultkeyCode);
  press(keys + "Cancel");
  EXPECT_TRUE(pressable("Confirm")) << "the confirm key keeps its state";
  press(keys + "Confirm");
  EXPECT_NE(box(), (bw::Color{0, 1, 0, 1}));
  EXPECT_TRUE(active("/Keypad/Panel"));
}

TEST_F(KeypadTest, TheRightCodeTypedOnTheKeyboardOpensTheNextStepFourSecondsLater) {
  auto* input = h->world().facility<bw::Input>();
  for (int d : pad->vaultkeyCode) {
    // Adding the digit to num0 gives its number key. Each tap gets a frame of its own so that the
    // digits arrive one by one in order.
    input->tap_key(static_cast<bw::Key>(static_cast<int>(bw::Key::num0) + d));
    h->step();
  }
  EXPECT_EQ(entry().size(), 4u);
  input->tap_key(bw::Key::enter);
  h->step();
  EXPECT_EQ(box(), (bw::Color{0, 1, 0, 1}));
  EXPECT_TRUE(sound("/Keypad/Sounds/Right").is_playing()) << "the success sound is heard";
  EXPECT_FALSE(sound("/Keypad/Sounds/Wrong").is_playing());
  EXPECT_FALSE(active("/Keypad/Panel"));
  EXPECT_TRUE(active("/Keypad/Unlocked"));
  // At about 2 seconds the entry and box are reset while the keypad is still there. At about 4.1
  // it has gone and the next step is shown.
  h->run(2.05);
  EXPECT_EQ(entry(), "");
  EXPECT_EQ(box(), (bw::Color{1, 1, 1, 1}));
  EXPECT_TRUE(active("/Keypad"));
  h->run(2.05);
  EXPECT_FALSE(active("/Keypad"));
  EXPECT_TRUE(active("/KeypadDone"));
}

TEST_F(KeypadTest, ACancelForgetsWhatTheEntryMatchedBefore) {
  // Each entry after a cancel is judged whole: the right start of an earlier one counts for
  // nothing.
  struct Case {
    const char* what;
    std::vector<int> first, second;
  };
  // In each row the digits matching 4855 by position add up to four or more over both entries: 2 +
  // 2, 3 + 1 and 3 + 2. A match count carried past the cancel would accept the second entry.
  const Case cases[] = {
      {"right start, wrong end, then the right end alone", {4, 8, 0, 0}, {0, 0, 5, 5}},
      {"right first three, then the last digit alone", {4, 8, 5, 0}, {0, 0, 0, 5}},
      {"three right digits not confirmed, then a wrong start", {4, 8, 5}, {1, 1, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Must come after SetUp(), since the new keypad has a code of its own.
    pad->vaultkeyCode = {4, 8, 5, 5};
    type(c.first);
    // Confirm is not pressable with three digits, so the last row goes straight to the cancel.
    if (c.first.size() == 4) press(keys + "Confirm");
    press(keys + "Cancel");
    h->run(2.05);
    type(c.second);
    press(keys + "Confirm");
    EXPECT_EQ(box(), (bw::Color{1, 0, 0, 1}));
    EXPECT_TRUE(active("/Keypad/Panel"));
    press(keys + "Cancel");
    h->run(2.05);
    type({4, 8, 5, 5});
    press(keys + "Confirm");
    EXPECT_EQ(box(), (bw::Color{0, 1, 0, 1}));
  }
}

TEST_F(KeypadTest, TwoCancelsLockTheKeysUntilTwoSecondsAfterTheSecond) {
  press(keys + "Cancel");
  h->run(1.0);
  press(keys + "Cancel");
  // Now 2.05 seconds after the first cancel but only 1.05 after the second. The next second brings
  // the later lock to 2.05, past its end.
  h->run(1.05);
  EXPECT_FALSE(pressable("Key5")) << "the first lock's end does not free the keys the second locked";
  h->run(1.0);
  EXPECT_TRUE(pressable("Key5"));
}

TEST_F(KeypadTest, NumberKeysTypeNothingWhileTheDigitKeysAreLocked) {
  auto* input = h->world().facility<bw::Input>();
  press(keys + "Cancel");
  input->tap_key(bw::Key::num3);
  h->step();
  EXPECT_EQ(entry(), "");
  h->run(2.05);
  input->tap_key(bw::Key::num3);
  h->step();
  // A single 3 also shows that the tap made during the lock was dropped and not kept for later.
  EXPECT_EQ(entry(), "3");
}

TEST_F(KeypadTest, KeysTypeNothingWhileTheGameIsPaused) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  ASSERT_NE(g, nullptr);
  bw::Object* pause = h->world().create("Pause");
  // The new object is active, and while it is shown as the pause dialog the game counts as paused.
  // Hiding it below resumes play.
  g->pause_dailoug = pause;
  auto* input = h->world().facility<bw::Input>();
  for (int d : pad->vaultkeyCode) {
    input->tap_key(static_cast<bw::Key>(static_cast<int>(bw::Key::num0) + d));
    h->step();
  }
  // The whole right code was tapped before this Enter, so if the pause let the keys through, the
  // panel would close.
  input->tap_key(bw::Key::enter);
  h->step();
  EXPECT_EQ(entry(), "") << "paused, the number keys type nothing";
  EXPECT_TRUE(active("/Keypad/Panel")) << "and Enter confirms nothing";
  pause->set_active(false);
  input->tap_key(bw::Key::num3);
  h->step();
  EXPECT_EQ(entry(), "3") << "resumed, they type again";
}

}  // namespace
}  // namespace brightwood::test
