#pragma once
#include <string>
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Button;
}

namespace brightwood {

// The homework panel: three questions, each with a right and a wrong answer button. Right
// answers are counted on the gameplay controller (options_count); three of them bring up the
// finish button, which fades out and completes the level.
class HomeWorkHandler : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Button>> RightButtons, WrongButtons;  // index = question
  std::vector<std::string> RightTexture, WrongTextures;         // pictures shown once answered
  bw::Ref<bw::Object> Ok_Button;
  bw::Ref<bw::Object> mStudyCanvas;

  // 0 to 2: the right answer to that question; 3 to 5: the wrong answer to question value - 3.
  void CompareAnswer(int value);
  void Complete_Pressed();

  static void describe(bw::TypeBuilder<HomeWorkHandler>& t);

 private:
  bool answered_[3] = {false, false, false};
};

}  // namespace brightwood
