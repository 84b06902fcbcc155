// The quiz: its questions, the count that lets the seventh question win, and the two-wrong end.
#include "game/minigames/QuizScreenHandler.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/minigames/minigames_fixture.hpp"

namespace brightwood::test {
namespace {

// Plays the quiz by reading the current answer from the component and pressing the button whose
// label fits the wish for a right or a wrong reply. After a reply the clock must run past the
// feedback of about a second, since the answer buttons are hidden until then. The tests follow the
// count of questions, the tallies and the vibrations up to the level's end.
const std::string board = "/Quiz/Screen/Board/";
const std::string panel = board + "QuestionPanel";

struct QuizTest : MiniGameFixture {
  void SetUp() override {
    MiniGameFixture::SetUp();
    open("Quiz");
    h->step();  // the quiz's first frame makes the first question
    quiz = &behaviour<QuizScreenHandler>("/Quiz");
  }
  std::string label(int option) { return h->text(panel + "/Option" + std::to_string(option) + "/Number"); }
  // The button that shows the right result; the other one when `right` is false. A distractor
  // equal to the answer makes both right, so a wrong answer cannot be given then: draw again.
  void answer(bool right) {
    const std::string a = std::to_string(quiz->answer());
    while (!right && label(1) == a && label(2) == a) quiz->GenerateNewEquation();
    // With an answer of 7 and labels 7 and 12, a right reply picks option 1 and a wrong one option
    // 2; with the labels swapped the choices swap too.
    const int option = (label(1) == a) == right ? 1 : 2;
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(h->active(panel)) << "the answer buttons are shown";
    press(panel + "/Option" + std::to_string(option));
  }
  QuizScreenHandler* quiz = nullptr;
};

TEST_F(QuizTest, QuestionsAreSmallSumsDifferencesAndProductsWithTheAnswerOnOneButton) {
  bool seen[3] = {false, false, false};
  bool equal_minus = false;
  // The checks below need each operation, and a difference of equal operands, to turn up at least
  // once; 600 random draws make a miss very unlikely.
  for (int n = 0; n < 600; ++n) {
    quiz->GenerateNewEquation();
    const int a = quiz->operand1(), b = quiz->operand2();
    ASSERT_GE(b, 1);
    ASSERT_LE(b, a) << "a difference never goes below zero";
    ASSERT_LE(a, 19);
    const char* symbol[] = {"+", "-", "x"};
    // Both arrays are indexed by op(), so their order has to match the values of the operations.
    const int expect[] = {a + b, a - b, a * b};
    const int op = quiz->op();
    seen[op] = true;
    EXPECT_EQ(h->text(panel + "/EquationBox/Equation"),
              " " + std::to_string(a) + " " + symbol[op] + " " + std::to_string(b) + " = ?");
    ASSERT_EQ(quiz->answer(), expect[op]);
    const std::string right = std::to_string(quiz->answer());
    // When both labels show the answer, this takes label 2, and the range check still holds for
    // it.
    const std::string other = label(1) == right ? label(2) : label(1);
    ASSERT_TRUE(label(1) == right || label(2) == right);
    EXPECT_GE(std::stoi(other), 1);
    EXPECT_LE(std::stoi(other), 49);
    if (op == QuizScreenHandler::Minus && a == b) {
      equal_minus = true;
      EXPECT_EQ(right, "0");
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_TRUE(equal_minus);
}

TEST_F(QuizTest, SevenRightAnswersCompleteTheLevelAtTheSeventh) {
  for (int q = 1; q <= 6; ++q) {
    answer(true);
    EXPECT_TRUE(active(board + "AlertRight"));
    EXPECT_FALSE(active(panel)) << "no answer can be given during the feedback";
    h->run(1.05);
    EXPECT_FALSE(active(board + "AlertRight"));
    EXPECT_TRUE(active(panel));
  }
  EXPECT_EQ(h->text(board + "RightTally"), "RIGHT ANSWERS 6/6");
  EXPECT_EQ(h->text(board + "WrongTally"), "WRONG ANSWERS 0/6");
  answer(true);
  EXPECT_FALSE(active("/Quiz/Screen")) << "closed in the same frame";
  EXPECT_TRUE(active("/FadeCanvas/Fade")) << "the fade runs on the quiz's own behaviour";
  h->run(2.9);
  EXPECT_FALSE(level_completed());
  // Completion falls between 2.9 and 3.1 seconds after the seventh answer.
  h->run(0.2);
  EXPECT_TRUE(level_completed());
  EXPECT_EQ(vibrations(), 1) << "only the level end vibrates";
}

TEST_F(QuizTest, OneWrongAnswerAnywhereStillLetsTheSeventhQuestionWin) {
  for (int wrong_at : {1, 4, 6, 7}) {
    SCOPED_TRACE(wrong_at);
    SetUp();
    int q = 1;
    for (; !level_completed() && q <= 9; ++q) {
      const bool right = q != wrong_at;
      answer(right);
      if (!right) {
        EXPECT_TRUE(active(board + "AlertWrong"));
        EXPECT_EQ(vibrations(), 1);
      }
      // This run outlasts both the feedback and the three-second fade, so the loop condition sees
      // a completed level before another question is answered.
      h->run(3.1);
    }
    EXPECT_TRUE(level_completed());
    EXPECT_FALSE(level_failed());
    // The loop has already stepped q past the last question, hence the minus one. A mistake at
    // question 4 still wins at 7, while one at 7 moves the win to 8.
    EXPECT_EQ(q - 1, wrong_at == 7 ? 8 : 7) << "the first right answer from the seventh question on wins";
    EXPECT_EQ(vibrations(), 2) << "one for the wrong answer, one for the level end";
  }
}

TEST_F(QuizTest, ASecondWrongAnswerFailsAtOnceWithoutItsOwnAlert) {
  for (auto wrongs : {std::pair{1, 2}, std::pair{2, 6}}) {
    SCOPED_TRACE(wrongs.second);
    SetUp();
    for (int q = 1; q <= wrongs.second; ++q) {
      answer(q != wrongs.first && q != wrongs.second);
      // No time passes after the second wrong answer, so the checks below see the failure in the
      // state its press left behind.
      if (q < wrongs.second) h->run(1.05);
    }
    EXPECT_TRUE(level_failed());
    EXPECT_FALSE(active("/Quiz/Screen"));
    EXPECT_FALSE(active(board + "AlertWrong"));
    EXPECT_EQ(vibrations(), 2) << "the first wrong answer and the level end; not the second wrong one";
  }
}

}  // namespace
}  // namespace brightwood::test
