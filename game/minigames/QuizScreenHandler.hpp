#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
class Button;
}  // namespace bw

namespace brightwood {

// The arithmetic quiz: a sum, difference or product and two answer buttons. The first right
// answer from the seventh question on completes the level, a second wrong answer fails it.
class QuizScreenHandler : public bw::Behaviour {
 public:
  enum Operators { Plus = 0, Minus = 1, Multiply = 2 };

  bw::Ref<bw::Text> EquationText;
  bw::Ref<bw::Text> RightAnwerByUserText, WrongAnswerByUserText;
  // The first child of each button carries the label with its number.
  bw::Ref<bw::Button> Option1, Option2;
  bw::Ref<bw::Object> AlertRight, AlertWrong;
  bw::Ref<bw::Object> QuestionPanel;
  bw::Ref<bw::Object> mQuizScreen;

  void start() override;

  void GenerateNewEquation();
  std::string BuildEquation() const;
  void SetOptions();
  // Press handler of both answer buttons: `label` is the pressed button's own number label.
  void CheckAnswer(bw::Object* label);
  bw::Sequence ChangeQuestion(int value);
  void UpdateAnswerByUserText();

  int operand1() const { return mOperand1; }
  int operand2() const { return mOperand2; }
  int op() const { return mOperator; }
  int answer() const { return mAnswer; }
  int right_answers() const { return RightAnswerCount; }
  int wrong_answers() const { return WrongAnswerCount; }
  int total_questions() const { return TotalQuestions; }

  static void describe(bw::TypeBuilder<QuizScreenHandler>& t);

 private:
  void end_quiz(bool won);

  int mOperand1 = 0, mOperand2 = 0;
  int mOperator = Plus;
  int mAnswer = 0;
  int RightAnswerCount = 0, WrongAnswerCount = 0;
  int TotalQuestions = 0;
};

}  // namespace brightwood
