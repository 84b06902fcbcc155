/*
 * Tests the interactive controls one by one: buttons, fill images, sliders, toggles and input
 * fields. Handlers are bound to the fixture's recorder, so a test acts on a control, either
 * directly or through the UI system at a canvas point, and then compares the log for calls, order
 * and arguments. take() empties the log, so each comparison covers only what happened since the
 * one before. Points are canvas units on the default 1280 x 720 canvas, whose centre is (640,
 * 360).
 */
#include <cmath>
#include <functional>
#include <limits>

#include "models_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"

namespace bw::test {
namespace {

using Log = std::vector<std::string>;

// A button inside a panel inside a canvas, which leaves room for a group at two levels above it.
// The three bindings carry a string, a number and no argument. It does not derive from the gtest
// fixture, so a table test can build a new one for each case.
struct ButtonScene : ModelsWorld {
  Object* root = nullptr;
  Object* panel = nullptr;
  Object* obj = nullptr;
  Button* button = nullptr;

  ButtonScene() {
    root = canvas();
    panel = element(root, "panel", {0, 0}, {600, 400});
    obj = element(panel, "button");
    button = obj->add<Button>();
    button->on_click.bind(recorder(), "Note", std::string("first"));
    button->on_click.bind(recorder(), "Number", 7);
    button->on_click.bind(recorder(), "Poke");
  }
};

// The same scene for tests that need only one of it.
struct ButtonTest : ::testing::Test, ButtonScene {};

TEST(ButtonPress, RunsHandlersOnlyWhenNothingLocksTheButton) {
  struct Case {
    const char* what;
    std::function<void(ButtonScene&)> arrange;
    bool runs;
  };
  // Each case changes one thing in a working scene, except where a second change is meant to
  // cancel the first.
  const std::vector<Case> cases = {
      {"plain button", [](ButtonScene&) {}, true},
      {"object inactive", [](ButtonScene& t) { t.obj->set_active(false); }, false},
      {"parent inactive", [](ButtonScene& t) { t.panel->set_active(false); }, false},
      {"not interactable", [](ButtonScene& t) { t.button->interactable = false; }, false},
      {"behaviour disabled", [](ButtonScene& t) { t.button->set_enabled(false); }, false},
      {"group above not interactable", [](ButtonScene& t) { t.panel->add<CanvasGroup>()->interactable = false; }, false},
      {"group on the canvas not interactable", [](ButtonScene& t) { t.root->add<CanvasGroup>()->interactable = false; }, false},
      {"disabled group has no effect",
       [](ButtonScene& t) {
         auto* g = t.panel->add<CanvasGroup>();
         g->interactable = false;
         // The same group without this line is the locked case above; disabling it takes the lock
         // away.
         g->set_enabled(false);
       },
       true},
      {"group ignoring its parents frees the subtree",
       [](ButtonScene& t) {
         t.root->add<CanvasGroup>()->interactable = false;
         // The canvas group still says no, but the search for locks stops at the panel's group,
         // which is itself interactable.
         t.panel->add<CanvasGroup>()->ignore_parent_groups = true;
       },
       true},
      {"invisible group still lets presses through", [](ButtonScene& t) { t.panel->add<CanvasGroup>()->set_alpha(0); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonScene t;
    c.arrange(t);
    // press() returns whether the handlers ran, and the log must tell the same story: all three in
    // binding order, or none.
    EXPECT_EQ(t.button->press(), c.runs);
    EXPECT_EQ(t.take(), (c.runs ? Log{"Note first", "Number 7", "Poke"} : Log{}));
  }
}

TEST_F(ButtonTest, VisualStateFollowsLocksAndPointer) {
  EXPECT_EQ(button->visual_state(), VisualState::normal);
  button->set_highlighted(true);
  EXPECT_EQ(button->visual_state(), VisualState::highlighted);
  button->pointer_down({640, 360});
  EXPECT_EQ(button->visual_state(), VisualState::pressed);
  // The second argument says whether the pointer was still over the button at release.
  button->pointer_up({0, 0}, false);  // released elsewhere: no press
  EXPECT_EQ(take(), Log{});
  panel->add<CanvasGroup>()->interactable = false;
  // The highlight was never switched off by the test, yet the lock decides the state that is
  // shown.
  EXPECT_EQ(button->visual_state(), VisualState::disabled);
}

TEST_F(ButtonTest, HandlerOnADestroyedTargetIsSkipped) {
  Recorder* other = world.create("other")->add<Recorder>();
  button->on_click.bind(other, "Note", std::string("gone"));
  world.destroy(other->object());
  // Runs a frame between the destroy and the press, so the press meets a target that is already
  // gone.
  frames(1);
  button->press();
  // The fourth binding adds no "Note gone", and the three before it run as usual.
  EXPECT_EQ(take(), (Log{"Note first", "Number 7", "Poke"}));
}

TEST_F(ModelsTest, FillAmountIsClampedOnEverySet) {
  auto* img = element(canvas(), "bar")->add<Image>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs a case of its own: comparisons with it are false, so an ordinary clamp lets it
  // through. The 1.0 after it shows that the next set works normally.
  const std::vector<std::pair<float, float>> cases = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {nan, 0.0f}, {1.0f, 1.0f}};
  for (auto [in, out] : cases) {
    img->set_fill_amount(in);
    EXPECT_EQ(img->fill_amount(), out) << in;
  }
  // Filling in steps that do not add up exactly still lands on 1, which callers compare against.
  img->set_fill_amount(0);
  // 33 steps reach about 0.99 and the 34th would pass 1, so it is clamped; the remaining steps
  // stay there.
  for (int i = 0; i < 40; ++i) img->set_fill_amount(img->fill_amount() + 0.03f);
  EXPECT_EQ(img->fill_amount(), 1.0f);
}

TEST_F(ModelsTest, NativeSizeComesFromTheSpriteCatalogue) {
  models.sprites.add("slogan_big", {512, 128});
  Object* o = world.create("slogan", canvas());
  auto* rt = o->add<RectTransform>();
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};  // stretched: native size collapses the anchors
  auto* img = o->add<Image>();
  img->sprite = "slogan_big";
  img->set_native_size();
  EXPECT_EQ(rt->size(), Vec2(512, 128));
  EXPECT_EQ(rt->anchor_max, rt->anchor_min);

  // The override takes precedence over the sprite: "slogan_big" is still set and in the catalogue,
  // yet the size falls back to the default.
  img->override_sprite = "not_in_catalogue";
  img->set_native_size();
  EXPECT_EQ(rt->size(), SpriteCatalog::default_size);
}

struct SliderTest : ModelsTest {
  Slider* slider = nullptr;
  SliderTest() {
    slider = element(canvas(), "slider", {0, 0}, {200, 20})->add<Slider>();
    slider->on_value_changed.bind(recorder(), "Value");                       // takes the slider's value
    slider->on_value_changed.bind(recorder(), "Note", std::string("moved"));  // keeps its own argument
  }
};

TEST_F(SliderTest, SetValueNotifiesWithTheNewValueOnlyWhenItChanges) {
  slider->set_value(0.25f);
  EXPECT_EQ(take(), (Log{"Value 0.25", "Note moved"}));
  slider->set_value(0.25f);
  EXPECT_EQ(take(), Log{});
  // Stores the value like set_value does, but runs no handler.
  slider->set_value_without_notify(0.75f);
  EXPECT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(take(), Log{});
  slider->set_value(3.0f);  // clamped to the range, and notified with the clamped value
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(take(), (Log{"Value 1", "Note moved"}));
}

TEST_F(SliderTest, RangeAndWholeNumbersClampTheValue) {
  slider->set_range(0, 10);
  slider->set_whole_numbers(true);
  // Rounded to the nearest whole number, not cut off: 3.6 becomes 4.
  slider->set_value(3.6f);
  EXPECT_EQ(slider->value(), 4.0f);
  // Drops the entries from the setup so that only the range change is compared.
  take();
  slider->set_range(0, 2);  // the value moves into the new range and says so
  EXPECT_EQ(slider->value(), 2.0f);
  EXPECT_EQ(take(), (Log{"Value 2", "Note moved"}));
  // The value 2 is the top of the range 0 to 2, so its normalized position is 1.
  EXPECT_FLOAT_EQ(slider->normalized_value(), 1.0f);
}

TEST_F(SliderTest, PressingAlongTheTrackSetsTheValue) {
  // The slider spans x 540..740 on the canvas.
  models.ui.click({590, 360});
  // (590 - 540) / 200 = 0.25.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  slider->direction = SliderDirection::right_to_left;
  models.ui.click({590, 360});
  // The same point is now measured from the right end: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  slider->interactable = false;
  // The right end would mean 0 in this direction, so an unchanged 0.75 proves the press was
  // ignored.
  models.ui.click({740, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(ModelsTest, ToggleFlipsOnClickAndNotifiesTheState) {
  auto* toggle = element(canvas(), "toggle")->add<Toggle>();
  toggle->on_value_changed.bind(recorder(), "Flag");
  EXPECT_TRUE(toggle->click());
  // A new toggle starts switched on, so the first click turns it off.
  EXPECT_FALSE(toggle->is_on());
  toggle->set_is_on_without_notify(true);
  // One entry only: setting the state back without notify left no "Flag true".
  EXPECT_EQ(take(), Log{"Flag false"});
}

TEST_F(ModelsTest, InputFieldFiltersByContentTypeAndLimit) {
  // A limit of 0 means no limit.
  struct Case {
    ContentType type;
    int limit;
    const char* typed;
    const char* expected;
  };
  // A standard field drops the line break, an integer keeps a minus only at the front, and a pin
  // keeps digits only. Rejected characters do not use up the limit: "-12a345" leaves 12345, of
  // which the first four stay.
  const std::vector<Case> cases = {
      {ContentType::standard, 0, "ab 1\n2", "ab 12"},
      {ContentType::standard, 3, "abcdef", "abc"},
      {ContentType::integer_number, 0, "-12-3x4", "-1234"},
      {ContentType::pin, 4, "-12a345", "1234"},
  };
  Object* root = canvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new field per case, since type_text adds to the text already there.
    auto* field = element(root, "field")->add<InputField>();
    field->content_type = c.type;
    field->character_limit = c.limit;
    field->type_text(c.typed);
    EXPECT_EQ(field->text(), c.expected);
    field->set_text(c.typed);  // text set by code obeys the same rules
    EXPECT_EQ(field->text(), c.expected);
  }
}

TEST_F(ModelsTest, InputFieldNotifiesChangesAndEndOfEditing) {
  auto* field = element(canvas(), "field", {0, 0}, {300, 50})->add<InputField>();
  field->content_type = ContentType::pin;
  // Neither binding has an argument of its own, so the recorder gets the field's text.
  field->on_value_changed.bind(recorder(), "Note");
  field->on_end_edit.bind(recorder(), "Note");

  // Clicking the field gives it the focus, which the UI system's typing, backspace and submit
  // calls below depend on.
  models.ui.click({640, 360});
  ASSERT_TRUE(field->focused());
  models.ui.type_text("12");
  models.ui.backspace();
  field->set_text_without_notify("55");
  models.ui.submit();
  EXPECT_FALSE(field->focused());
  // Typing "12" in one call notifies once. "Note 55" comes from the end of editing, as the silent
  // set logged nothing.
  EXPECT_EQ(take(), (Log{"Note 12", "Note 1", "Note 55"}));

  field->interactable = false;
  // A locked field ignores typing, so no 9 is added.
  field->type_text("9");
  EXPECT_EQ(field->text(), "55");
}

}  // namespace
}  // namespace bw::test
