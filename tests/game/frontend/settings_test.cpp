// The settings screen's choices are stored, applied at once and again on the next start.
#include "game/ads/AdsController.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/messages.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood::testing {
namespace {

const std::string panel = "/Canvas/SettingsDialog/Panel/";
const std::string keys = "/Canvas/SettingsDialog/KeysPanel/Box/";

class SettingsTest : public FrontendFixture {
 protected:
  void open_settings() {
    press("/Canvas/MainMenu/Settings");
    ASSERT_TRUE(h->active("/Canvas/SettingsDialog"));
  }
  bw::RenderSettings& rs() { return *h->world().facility<bw::RenderSettings>(); }
  bw::Input& input() { return *h->world().facility<bw::Input>(); }
  std::string mark(const char* b) { return h->find(panel + b + "/Mark")->get<bw::Image>()->sprite; }
  void tap(bw::Key k) {
    h->key(k);
    h->step();
  }
};

TEST_F(SettingsTest, EveryChoiceIsAppliedAtOnceAndAgainOnTheNextStart) {
  open_usable_menu({}, persistent());
  open_settings();
  EXPECT_EQ(mark("Medium"), "ui_circle") << "the graphics as they are, marked when the screen opens";
  press(panel + "High");
  press(panel + "WindowSize");
  press(panel + "WindowSize");
  press(panel + "Fullscreen");
  press(panel + "TextSize");
  press(panel + "TextSize");
  press(panel + "QuietInBackground");
  press(panel + "Consent");
  EXPECT_EQ(rs().quality_level(), 5);
  EXPECT_TRUE(rs().fullscreen());
  EXPECT_EQ(rs().window_width(), 1600);
  EXPECT_FLOAT_EQ(h->world().facility<bw::UiSystem>()->text_scale(), 1.5f);
  EXPECT_FALSE(h->world().facility<bw::AudioMixer>()->mute_when_unfocused);
  EXPECT_EQ(h->ads().mediation_consent(), std::optional<bool>(false)) << "the new answer reaches the ads at once";
  EXPECT_EQ(h->text(panel + "Consent"), "PERSONALISED ADS: NO");
  h->engine().shutdown();

  // A new run of the program: the store brings every choice back.
  reset_process_state();
  open_menu({}, persistent());
  menu_ready();
  EXPECT_EQ(rs().quality_level(), 5);
  EXPECT_TRUE(rs().fullscreen());
  EXPECT_EQ(rs().window_width(), 1600);
  EXPECT_EQ(rs().window_height(), 900);
  EXPECT_FLOAT_EQ(h->world().facility<bw::UiSystem>()->text_scale(), 1.5f);
  EXPECT_FALSE(h->world().facility<bw::AudioMixer>()->mute_when_unfocused);
  EXPECT_EQ(h->ads().mediation_consent(), std::optional<bool>(false));
  open_settings();
  EXPECT_EQ(mark("High"), "ui_circle");
  EXPECT_EQ(mark("Medium"), "ui_ring");
  EXPECT_EQ(h->text(panel + "TextSize"), "TEXT: LARGEST");
  EXPECT_EQ(h->text(panel + "WindowSize"), "WINDOW: 1600 x 900");
  // The third step wraps round to the first.
  press(panel + "TextSize");
  EXPECT_FLOAT_EQ(h->world().facility<bw::UiSystem>()->text_scale(), 1.0f);
  // F11 changes full screen for the session; the switch shows it, the store keeps the choice.
  rs().set_fullscreen(false);
  h->step();
  EXPECT_EQ(h->text(panel + "Fullscreen"), "FULL SCREEN: OFF");
  EXPECT_EQ(h->prefs().get_int(Keys::Fullscreen, -1), 1);
}

// The language button goes through English and every catalogue; the choice is stored and comes
// back on the next start over the system's wish, and a command line's choice beats the store.
// The consent question is answered over a menu that has already started: the screen opened
// after it says what was answered, and what the switch then stores.
TEST_F(SettingsTest, TheConsentSwitchShowsTheAnswerGivenAtTheStart) {
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "answered Yes" : "answered No");
    open_menu();
    ASSERT_TRUE(h->active("/Consent/Dialog"));
    press(answer ? "/Consent/Dialog/Panel/Yes" : "/Consent/Dialog/Panel/No");
    h->step();
    menu_ready();
    open_settings();
    EXPECT_EQ(h->text(panel + "Consent"), answer ? "PERSONALISED ADS: YES" : "PERSONALISED ADS: NO");
    press(panel + "Consent");
    EXPECT_EQ(h->prefs().get_int(Keys::ConsentAnswer, -1), answer ? 0 : 1);
    EXPECT_EQ(h->text(panel + "Consent"), answer ? "PERSONALISED ADS: NO" : "PERSONALISED ADS: YES");
    h->engine().shutdown();
    reset_process_state();
  }
}

TEST_F(SettingsTest, TheLanguageIsChosenStoredAndBackOnTheNextStart) {
  bw::use_catalogues(bw::find_catalogues(std::filesystem::path(BW_SOURCE_DIR) / "data"));
  open_usable_menu({}, persistent());
  open_settings();
  EXPECT_EQ(h->text(panel + "Language"), "LANGUAGE: English");
  press(panel + "Language");
  EXPECT_EQ(bw::language(), "de");
  EXPECT_EQ(h->prefs().get_string(Keys::Language), "de");
  auto shown = [&](const std::string& path) { return h->find(path)->get_in_children<bw::Text>(true)->shown(); };
  EXPECT_EQ(shown(panel + "Language"), "SPRACHE: Deutsch") << "the button names the language in itself";
  EXPECT_EQ(shown(panel + "Fullscreen"), "VOLLBILD: AUS") << "the screen's other labels change at once";
  EXPECT_EQ(shown(panel + "WindowSize"), "FENSTER: 1280 x 720");
  // Scripts and walkthroughs read the English whatever the player sees.
  EXPECT_EQ(h->text(panel + "Language"), "LANGUAGE: Deutsch");
  press(panel + "Keys");
  press(keys + "Rows/dog_jump/Key");
  tap(bw::Key::b);
  EXPECT_EQ(shown(keys + "Status"), "Hundesprung: B (das war die Taste von Bellen; Bellen ist jetzt J)")
      << "the parts of a message are in the player's words too";
  EXPECT_EQ(h->text(keys + "Status"), "Dog jump: B (it was Bark's key; Bark is now J)");
  h->engine().shutdown();

  reset_process_state();
  bw::set_language("en");
  open_menu({}, persistent());
  menu_ready();
  EXPECT_EQ(bw::language(), "de");
  open_settings();
  press(panel + "Language");
  EXPECT_EQ(bw::language(), "en") << "after the last catalogue, English again";
  EXPECT_EQ(h->prefs().get_string(Keys::Language), "en");
  h->engine().shutdown();

  reset_process_state();
  bw::set_language_fixed("de");
  open_menu({}, persistent());
  menu_ready();
  EXPECT_EQ(bw::language(), "de") << "--language holds for its run";
  bw::set_language_fixed({});
  bw::set_language("en");
}

TEST_F(SettingsTest, AKeyTakenByAnotherActionSwapsAndTheScreenSaysSo) {
  open_usable_menu({}, persistent());
  open_settings();
  press(panel + "Keys");
  ASSERT_TRUE(h->active("/Canvas/SettingsDialog/KeysPanel"));

  press(keys + "Rows/dog_jump/Key");
  EXPECT_EQ(h->text(keys + "Rows/dog_jump/Key"), "press a key");
  tap(bw::Key::enter);  // the menus' own: refused, still waiting
  EXPECT_EQ(input().binding("dog_jump"), bw::Key::j);
  EXPECT_NE(h->text(keys + "Status").find("ENTER stays the menus' key"), std::string::npos) << h->text(keys + "Status");
  tap(bw::Key::b);
  EXPECT_EQ(input().binding("dog_jump"), bw::Key::b);
  EXPECT_EQ(input().binding("bark"), bw::Key::j);
  EXPECT_EQ(h->text(keys + "Status"), "Dog jump: B (it was Bark's key; Bark is now J)");
  EXPECT_EQ(h->text(keys + "Rows/bark/Key"), "J");

  // Escape while waiting keeps the key and stays on the key screen.
  press(keys + "Rows/move_forward/Key");
  tap(bw::Key::back);
  EXPECT_EQ(input().binding("move_forward"), bw::Key::w);
  EXPECT_TRUE(h->active("/Canvas/SettingsDialog/KeysPanel"));
  tap(bw::Key::back);
  EXPECT_FALSE(h->active("/Canvas/SettingsDialog/KeysPanel")) << "then Escape goes back a step";
  h->engine().shutdown();

  reset_process_state();
  open_menu({}, persistent());
  EXPECT_EQ(input().binding("dog_jump"), bw::Key::b);
  EXPECT_EQ(input().binding("bark"), bw::Key::j);
  menu_ready();
  open_settings();
  press(panel + "Keys");
  press(keys + "Reset");
  EXPECT_EQ(input().binding("dog_jump"), bw::Key::j);
  EXPECT_EQ(input().binding("bark"), bw::Key::b);
  EXPECT_FALSE(h->prefs().has(Keys::Key_action("bark")));
}

}  // namespace
}  // namespace brightwood::testing
