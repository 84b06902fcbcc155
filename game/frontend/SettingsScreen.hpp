#pragma once
#include <optional>
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
}

namespace brightwood {

// The settings screen's choices beyond graphics and volume: full screen, the window's size, the
// text size, quiet in the background, the consent answer, the language and the keys of every gameplay
// action. Each is stored in the player's store and applied at once; the stored ones are applied
// again when the menu starts. A key setting waits for the next key (Escape gives up); a key
// another action had goes to that action in exchange, and the screen says so.
class SettingsScreen : public bw::Behaviour {
 public:
  bw::Ref<bw::Text> fullscreenLabel;
  bw::Ref<bw::Text> windowSizeLabel;
  bw::Ref<bw::Text> textSizeLabel;
  bw::Ref<bw::Text> muteLabel;
  bw::Ref<bw::Text> consentLabel;
  bw::Ref<bw::Text> languageLabel;
  bw::Ref<bw::Text> keysStatus;
  // Children named by action ("bark"), each with a child "Key" whose text shows the key.
  bw::Ref<bw::Object> keyRows;

  static constexpr float text_scales[] = {1.0f, 1.25f, 1.5f};
  struct Size {
    int width, height;
  };
  static constexpr Size window_sizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {1024, 768}};

  void start() override;
  void update() override;
  void on_disable() override;

  void ToggleFullscreen();
  void NextWindowSize();
  void NextTextSize();
  void ToggleMuteUnfocused();
  void ToggleConsent();
  void NextLanguage();
  void Rebind(std::string action);
  void ResetKeys();
  // Writes what every button says from the store and the engine; again each time the screen
  // opens, since the consent question may have been answered after the menu started.
  void show();

  static void describe(bw::TypeBuilder<SettingsScreen>& t);

 private:
  void apply_stored();
  void stop_waiting();
  std::optional<std::string> waiting_for_;
  bool shown_fullscreen_ = false;
};

}  // namespace brightwood
