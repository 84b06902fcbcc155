#include "models_fixture.hpp"
#include "platform/ui/contrast.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace bw::test {
namespace {

Color rgb(unsigned v, float a = 1) {
  return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
          static_cast<float>(v & 0xff) / 255.0f, a};
}

TEST(Contrast, TheRatioOfTheGuidelines) {
  EXPECT_NEAR(contrast_ratio(rgb(0xFFFFFF), rgb(0x000000)), 21.0f, 0.01f);
  EXPECT_NEAR(contrast_ratio(rgb(0x777777), rgb(0xFFFFFF)), 4.48f, 0.01f);
  EXPECT_NEAR(contrast_ratio(rgb(0xFFFFFF), rgb(0x27AE60)), 2.87f, 0.02f);
}

// A label on a button of a screen; before the screen the canvas holds another, with a dark
// backdrop, which is hidden whenever this one shows: it never counts as a panel.
TEST(Contrast, WhatLiesBehindTheTextDecides) {
  struct Case {
    const char* what;
    std::optional<Color> fill;  // the button's
    std::string sprite;
    bool plate_in_screen;  // a dark plate drawn before the button, in its screen
    const char* problem;   // part of the message, or "" for none
  };
  const std::vector<Case> cases = {
      {"white on a mid green button", rgb(0x27AE60), "", false, "has a contrast of 2.9:1"},
      {"white on the darker green", rgb(0x1D8448), "", false, ""},
      {"nothing behind it but the other screen: the 3D view", std::nullopt, "", false, "stands over the 3D view"},
      {"a thin black plate: a light view shows through", rgb(0, 0x88 / 255.0f), "", false, "over #777777"},
      {"a denser plate", rgb(0, 0xA8 / 255.0f), "", false, ""},
      {"a ring is no panel", rgb(0x202020), "ui_ring", false, "stands over the 3D view"},
      {"a plate drawn before it in its own screen", std::nullopt, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelsWorld w;
    Object* root = w.canvas();
    Object* other = w.element(root, "other", {0, 0}, {1280, 720});
    other->add<Image>()->color = rgb(0x202020);
    w.element(other, "its button");
    Object* screen = w.element(root, "screen", {0, 0}, {1280, 720});
    if (c.plate_in_screen) w.element(screen, "plate", {0, 0}, {400, 200})->add<Image>()->color = rgb(0x202020);
    Object* button = w.element(screen, "button", {0, 0}, {300, 80});
    if (c.fill) {
      auto* img = button->add<Image>();
      img->color = *c.fill;
      img->sprite = c.sprite;
    }
    w.element(button, "label", {0, 0}, {300, 80})->add<Text>()->text = "PLAY";
    const auto problems = contrast_problems(*root);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front().message;
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].path, "/canvas/screen/button/label");
      EXPECT_NE(problems[0].message.find(c.problem), std::string::npos) << problems[0].message;
    }
  }
}

}  // namespace
}  // namespace bw::test
