#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
class Button;
class Image;
class InputField;
class Text;
}  // namespace bw

namespace brightwood {

// A four-digit code lock. A fresh code is made at start and appended to one of the hint labels;
// the player types it (on the keys or the keyboard's number keys) and confirms. Wrong turns the
// entry box red until a cancel; right turns it green and, four seconds later, closes the keypad
// and opens the level's next step.
class KeyCodePress : public bw::Behaviour {
 public:
  std::vector<int> vaultkeyCode{0, 0, 0, 0};
  std::vector<int> fakeKeyCodes_1{0, 0, 0, 0}, fakeKeyCodes_2{0, 0, 0, 0};
  std::vector<int> keysPressed{0, 0, 0, 0};
  int arrayIndex = 0;
  int arrayLength = 4;
  int confirmationIndex = 0;
  std::vector<bw::Ref<bw::Button>> keys;
  bw::Ref<bw::Button> confirmButton_Scene;
  bw::Ref<bw::InputField> textkeyCodeEnteredTextField;
  bw::Ref<bw::Image> CodeBox;
  // A cross or a tick beside the digits: right and wrong told by shape as well as colour.
  bw::Ref<bw::Image> verdict;
  std::vector<bw::Ref<bw::Text>> keyCodeHint;
  int RandomHintNumber = 0;
  bw::Ref<bw::AudioSource> wrongKeyCode, rightKeyCode;
  bw::Ref<bw::Object> panel;
  bw::Ref<bw::Object> particles;
  bw::Ref<bw::Object> objective_panal;
  bw::Ref<bw::Object> Clothing_trigger;

  void start() override;
  // The keyboard's number keys type digits, Enter confirms and Backspace cancels, as the
  // on-screen keys would.
  void update() override;

  void keyCodePressed(int digit);
  void flushMemory();
  void confirmButton();
  void assignOtherHints(int position);
  // The player looks around: the decoys go onto the labels the code is not on, once.
  void lookAround();

  bw::Sequence delayedKeyBehavior();
  bw::Sequence Keypaddoff();

  bool keys_locked() const { return key_locks_ > 0; }

  static void describe(bw::TypeBuilder<KeyCodePress>& t);

 private:
  void set_keys_pressable(bool on);
  void set_box(float r, float g, float b);
  bool closing_ = false;
  bool looked_around_ = false;
  int key_locks_ = 0;
};

}  // namespace brightwood
