/*
 * Turns presses on the answer buttons into pictures and a score. CompareAnswer gets one number
 * that tells both the question and whether the answer was right, and a right one raises
 * options_count on the gameplay controller. At a count of 3 the finish button appears, and
 * Complete_Pressed tests the same count again before it ends the level.
 */
#include "game/levels/HomeWorkHandler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace brightwood {
namespace {

// Gives a pointer to entry i, or nullptr when i lies outside the list, so a list with fewer than
// three entries is tolerated by the two helpers below.
template <typename T>
T* entry(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? const_cast<T*>(&list[static_cast<std::size_t>(i)]) : nullptr;
}

void show_picture(const bw::Ref<bw::Button>* button, const std::string* picture) {
  // The entry may be outside its list, or be there and refer to no button; both are skipped.
  if (button == nullptr || picture == nullptr || !*button) return;
  if (auto* image = (*button)->object()->get<bw::Image>()) image->override_sprite = *picture;
}

void stop_presses(const bw::Ref<bw::Button>* button) {
  if (button != nullptr && *button) (*button)->interactable = false;
}

}  // namespace

void HomeWorkHandler::CompareAnswer(int value) {
  Gameplay_Script_Handler* g = controller(*this, "CompareAnswer");
  if (value >= 3 && value <= 5) {
    // A value of 4 gives question 1, the second one. Its right button still works, so a wrong
    // answer costs nothing and can be followed by the right one.
    const int q = value - 3;
    show_picture(entry(WrongButtons, q), entry(WrongTextures, q));
  } else if (value >= 0 && value <= 2) {
    // A question counts once: its right button stops taking presses, so three right answers
    // take three questions.
    if (answered_[value]) return;
    answered_[value] = true;
    show_picture(entry(RightButtons, value), entry(RightTexture, value));
    stop_presses(entry(RightButtons, value));
    // Once the question is answered its wrong button stops too, so the right answer's result stays
    // as it is.
    stop_presses(entry(WrongButtons, value));
    if (g != nullptr) g->options_count(g->options_count() + 1);
  }
  if (g != nullptr && g->options_count() == 3) kit::set_active(Ok_Button, true);
}

void HomeWorkHandler::Complete_Pressed() {
  Gameplay_Script_Handler* g = controller(*this, "Complete_Pressed");
  // The test is for exactly 3, as in CompareAnswer, so pressing early does nothing.
  if (g == nullptr || g->options_count() != 3) return;
  g->fade_to_black();
  g->level_complete_dailoug(2);
  kit::set_active(mStudyCanvas, false);
}

void HomeWorkHandler::describe(bw::TypeBuilder<HomeWorkHandler>& t) {
  using H = HomeWorkHandler;
  t.field<&H::RightButtons>("RightButtons", "the right answer's button of each question");
  t.field<&H::WrongButtons>("WrongButtons", "the wrong answer's button of each question");
  t.field<&H::RightTexture>("RightTexture", "picture shown on a right button once pressed");
  t.field<&H::WrongTextures>("WrongTextures", "picture shown on a wrong button once pressed");
  t.field<&H::Ok_Button>("Ok_Button", "the finish button, shown after three right answers");
  t.field<&H::mStudyCanvas>("mStudyCanvas", "the homework panel, hidden on finishing");
  t.handler<&H::CompareAnswer>("CompareAnswer");
  t.handler<&H::Complete_Pressed>("Complete_Pressed");
}

BW_REGISTER_TYPE(HomeWorkHandler);

}  // namespace brightwood
