/*
 * Runs an arithmetic quiz on one screen. start() draws the first question; each press of an answer
 * button reaches CheckAnswer, which either starts ChangeQuestion for feedback and a new question
 * or ends the quiz. GenerateNewEquation rewrites the operands, operator and answer together, while
 * the three counters decide win and loss. A press is judged by the text on its label, so labels
 * and mAnswer must come from the same draw.
 */
#include "game/minigames/QuizScreenHandler.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/minigames/minigame_util.hpp"
#include "platform/core/log.hpp"
#include "platform/core/messages.hpp"
#include "platform/core/random.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {
namespace {

// Yields null when the button is unset or its child has no Text; set_label then skips that label.
bw::Text* number_label(const bw::Ref<bw::Button>& b) {
  bw::Object* child = b ? b->object()->child(0) : nullptr;
  return child != nullptr ? child->get<bw::Text>() : nullptr;
}

void set_label(bw::Text* t, int value) {
  if (t != nullptr) t->set_text(std::to_string(value));
}

}  // namespace

// The counters are zeroed after the draw because GenerateNewEquation itself adds 1 to
// TotalQuestions.
void QuizScreenHandler::start() {
  GenerateNewEquation();
  // The first question counts 0, so the quiz can be won from the seventh question on.
  RightAnswerCount = 0;
  WrongAnswerCount = 0;
  TotalQuestions = 0;
}

void QuizScreenHandler::GenerateNewEquation() {
  bw::Random& r = bw::random();
  // The loop below can always be satisfied, since mOperand1's own value lies in the range both
  // draws use.
  mOperand1 = r.range(1, 20);
  // Drawn again until the difference cannot go below zero.
  do mOperand2 = r.range(1, 20);
  while (mOperand2 > mOperand1);
  // The remainder is 0, 1 or 2, matching Operators; a draw of 50 gives 50 % 3 = 2, Multiply.
  mOperator = r.range(1, 100) % 3;
  if (EquationText) EquationText->set_text(BuildEquation());
  mAnswer = mOperator == Plus ? mOperand1 + mOperand2 : mOperator == Minus ? mOperand1 - mOperand2 : mOperand1 * mOperand2;
  // SetOptions writes mAnswer on a button, so the answer has to be computed first.
  SetOptions();
  TotalQuestions += 1;
}

std::string QuizScreenHandler::BuildEquation() const {
  const char* symbol = mOperator == Plus ? "+" : mOperator == Minus ? "-" : "x";
  // Operands 12 and 5 with Minus read "12 - 5 = ?" after a leading space.
  return " " + std::to_string(mOperand1) + " " + symbol + " " + std::to_string(mOperand2) + " = ?";
}

void QuizScreenHandler::SetOptions() {
  bw::Random& r = bw::random();
  // An odd draw puts the answer on Option1, an even one on Option2.
  const bool first_is_right = r.range(1, 100) % 2 == 1;
  const int distractor = r.range(1, 50);
  bw::Text* right = number_label(first_is_right ? Option1 : Option2);
  bw::Text* other = number_label(first_is_right ? Option2 : Option1);
  set_label(right, mAnswer);
  set_label(other, distractor);
}

void QuizScreenHandler::CheckAnswer(bw::Object* label) {
  const bw::Text* text = label != nullptr ? label->get<bw::Text>() : nullptr;
  if (text == nullptr) {
    bw::log_warning(object()->path(), ": CheckAnswer without a number label");
    return;
  }
  // Numbers are compared as text, so a label must hold exactly what std::to_string gives, without
  // spaces or units.
  if (text->text == std::to_string(mAnswer)) {
    RightAnswerCount += 1;
    // Wrong answers advance TotalQuestions too: with one mistake in the first six questions the
    // sixth right answer wins, with none the seventh does.
    if (TotalQuestions < 6) {
      start_sequence(ChangeQuestion(1));
      return;
    }
    end_quiz(true);
  } else {
    WrongAnswerCount += 1;
    if (WrongAnswerCount != 2) {
      start_sequence(ChangeQuestion(0));
      return;
    }
    end_quiz(false);
  }
}

void QuizScreenHandler::end_quiz(bool won) {
  // Without a controller the fade and the dialogue are skipped, but the quiz screen still closes.
  if (Gameplay_Script_Handler* g = controller(*this, won ? "level_complete_dailoug" : "level_fail_dailoug")) {
    g->fade_to_black();
    if (won)
      g->level_complete_dailoug(3.0f);
    else
      g->level_fail_dailoug();
  }
  kit::set_active(mQuizScreen, false);
}

bw::Sequence QuizScreenHandler::ChangeQuestion(int value) {
  // Hiding the panel takes the answer buttons away until the feedback second is over and the next
  // question is drawn.
  kit::set_active(QuestionPanel, false);
  if (value == 1) {
    kit::set_active(AlertRight, true);
    co_await bw::wait(1);
    kit::set_active(AlertRight, false);
    GenerateNewEquation();
    UpdateAnswerByUserText();
  } else {
    kit::set_active(AlertWrong, true);
    if (auto* d = world()->facility<bw::Device>()) d->vibrate();
    co_await bw::wait(1);
    kit::set_active(AlertWrong, false);
    UpdateAnswerByUserText();
    GenerateNewEquation();
  }
  kit::set_active(QuestionPanel, true);
}

void QuizScreenHandler::UpdateAnswerByUserText() {
  if (RightAnwerByUserText)
    RightAnwerByUserText->set_message("RIGHT ANSWERS {count}/6", {{"count", std::to_string(RightAnswerCount)}});
  if (WrongAnswerByUserText)
    WrongAnswerByUserText->set_message("WRONG ANSWERS {count}/6", {{"count", std::to_string(WrongAnswerCount)}});
}

void QuizScreenHandler::describe(bw::TypeBuilder<QuizScreenHandler>& t) {
  using Q = QuizScreenHandler;
  t.field<&Q::EquationText>("EquationText", "shows the question")
      .field<&Q::RightAnwerByUserText>("RightAnwerByUserText", "right-answer tally")
      .field<&Q::WrongAnswerByUserText>("WrongAnswerByUserText", "wrong-answer tally")
      .field<&Q::Option1>("Option1", "first answer button; its child 0 carries the number label")
      .field<&Q::Option2>("Option2", "second answer button; its child 0 carries the number label")
      .field<&Q::AlertRight>("AlertRight", "right-answer feedback, shown for a second")
      .field<&Q::AlertWrong>("AlertWrong", "wrong-answer feedback, shown for a second")
      .field<&Q::QuestionPanel>("QuestionPanel", "question and answer buttons, hidden during feedback")
      .field<&Q::mQuizScreen>("mQuizScreen", "the whole quiz screen, closed when the quiz ends")
      .handler<&Q::CheckAnswer>("CheckAnswer");
}

BW_REGISTER_TYPE(QuizScreenHandler);

}  // namespace brightwood
