#include "models_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

// A screen laid out as a player sees it (canvas y up):
//
//   back                 (top left, the way back)
//          a      b      (a row)
//          c             (below a)
//                 d      (below b, a little to the left)
struct FocusScene : ModelsWorld {
  Object* root = canvas();
  Button* back = button(root, "back", {-500, 300});
  Button* a = button(root, "a", {-100, 100});
  Button* b = button(root, "b", {100, 100});
  Button* c = button(root, "c", {-100, -50});
  Button* d = button(root, "d", {80, -200});
  Input& in = models.input;
  UiSystem& ui = models.ui;

  FocusScene() { back->cancel = true; }
  Button* button(Object* parent, const std::string& name, Vec2 pos) {
    Object* o = element(parent, name, pos, {120, 60});
    o->add<Image>();
    auto* btn = o->add<Button>();
    btn->on_click.bind(recorder(), "Note", name);
    return btn;
  }
  // A key as a player taps it, and the frame that reads it.
  void tap(Key k) {
    in.tap_key(k);
    frames(1);
  }
  std::string focused_name() const {
    const Selectable* s = models.ui.focus_target();
    return s != nullptr ? s->object()->name() : "";
  }
};

struct FocusTest : ::testing::Test, FocusScene {};

TEST_F(FocusTest, ArrowsMoveToTheNearestControlThatWay) {
  // The screen opens on its first choice; the way back is never the first.
  EXPECT_EQ(focused_name(), "a");
  tap(Key::down);  // the first key shows the ring where it is
  EXPECT_TRUE(ui.focus_ring_shown());
  EXPECT_EQ(focused_name(), "a");
  struct Step {
    Key key;
    const char* lands;
  };
  const std::vector<Step> road = {
      {Key::right, "b"},   {Key::down, "d"},    {Key::left, "c"},
      {Key::up, "a"},      {Key::left, "back"},  // up and left: the only control that way
      {Key::left, "back"},                       // nothing further: it stays
      {Key::right, "a"},                         // the nearest that way
  };
  for (const Step& s : road) {
    tap(s.key);
    EXPECT_EQ(focused_name(), s.lands) << "after " << key_name(s.key);
  }
  EXPECT_EQ(take(), Log{}) << "moving presses nothing";
}

TEST_F(FocusTest, TabWalksReadingOrderAndWraps) {
  tap(Key::tab);  // shows the ring
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    tap(Key::tab);
    seen.push_back(focused_name());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d", "back", "a", "b"}));
  in.press_key(Key::shift);
  tap(Key::tab);
  EXPECT_EQ(focused_name(), "a");

  // A screen may say where its ring starts (the main menu's PLAY under a corner's QUIT).
  d->focus_first = true;
  ui.set_focus_target(nullptr);
  EXPECT_EQ(focused_name(), "d");
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedControlAndTakeTheKey) {
  // A behaviour reading the keys after the interface: it must not see a press the ring took.
  struct Reader final : Behaviour {
    int seen = 0;
    void update() override {
      const Input* i = world()->facility<Input>();
      seen += (i->key_down(Key::enter) ? 1 : 0) + (i->key_down(Key::space) ? 1 : 0);
    }
  };
  auto* reader = world.create("reader")->add<Reader>();
  tap(Key::enter);
  EXPECT_EQ(take(), Log{"Note a"});
  tap(Key::right);
  tap(Key::space);
  EXPECT_EQ(take(), Log{"Note b"});
  EXPECT_EQ(reader->seen, 0);

  // Nothing to focus (a level in play): the keys are the game's.
  for (Button* btn : {a, b, c, d, back}) btn->navigable = false;
  tap(Key::space);
  EXPECT_EQ(reader->seen, 1);
  EXPECT_EQ(take(), Log{});
}

TEST_F(FocusTest, BackPressesTheWayBackOfTheTopmostScreenOnly) {
  struct Reader final : Behaviour {
    int backs = 0;
    void update() override { backs += world()->facility<Input>()->key_down(Key::back) ? 1 : 0; }
  };
  auto* reader = world.create("reader")->add<Reader>();
  tap(Key::back);
  EXPECT_EQ(take(), Log{"Note back"});
  EXPECT_EQ(reader->backs, 0);

  // A dialog over the screen (a full-window shade and its own close): the screen's way back is
  // out of reach, and so are its controls.
  Object* dialog = element(root, "dialog", {0, 0}, {1280, 720});
  dialog->add<Image>();
  Button* close = button(dialog, "close", {0, 0});
  close->cancel = true;
  frames(1);
  EXPECT_EQ(ui.focusable(), (std::vector<Selectable*>{close}));
  tap(Key::back);
  EXPECT_EQ(take(), Log{"Note close"});

  // No way back anywhere: the key goes on to the game (a level's pause).
  dialog->set_active(false);
  back->cancel = false;
  tap(Key::back);
  EXPECT_EQ(take(), Log{});
  EXPECT_EQ(reader->backs, 1);
}

TEST_F(FocusTest, StartIsTheBackKeyOnlyWhereThereIsNoWayBack) {
  struct Reader final : Behaviour {
    int backs = 0;
    void update() override { backs += world()->facility<Input>()->key_down(Key::back) ? 1 : 0; }
  };
  auto* reader = world.create("reader")->add<Reader>();
  tap(Key::start);
  EXPECT_EQ(reader->backs, 0) << "a screen with a way back stays";
  EXPECT_EQ(take(), Log{});
  back->cancel = false;
  tap(Key::start);
  EXPECT_EQ(reader->backs, 1) << "in play, Start reaches the pause as the back key";
}

TEST_F(FocusTest, TheLastDeviceDecidesWhetherTheRingShows) {
  tap(Key::down);
  EXPECT_TRUE(ui.focus_ring());
  ui.hover({10, 10});
  EXPECT_FALSE(ui.focus_ring()) << "the mouse moved";
  tap(Key::down);
  EXPECT_TRUE(ui.focus_ring());
  EXPECT_EQ(focused_name(), "a") << "the first key after the mouse only shows the ring";
  ui.click_screen({10, 10});
  EXPECT_FALSE(ui.focus_ring()) << "a finger pressed";

  // Digits typed (a keypad): Enter is the game's until the arrows are used again.
  tap(Key::num4);
  tap(Key::enter);
  EXPECT_EQ(take(), Log{});
  tap(Key::right);
  tap(Key::enter);
  EXPECT_EQ(take(), Log{"Note a"});
}

TEST_F(FocusTest, LeftAndRightMoveAFocusedSlider) {
  Object* o = element(root, "volume", {100, -50}, {300, 40});
  auto* slider = o->add<Slider>();
  slider->set_value(0.5f);
  tap(Key::tab);
  ui.set_focus_target(slider);
  tap(Key::right);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  tap(Key::left);
  tap(Key::left);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  tap(Key::up);
  EXPECT_EQ(focused_name(), "b") << "up and down still leave it";
}

}  // namespace
}  // namespace bw::test
