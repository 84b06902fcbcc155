#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/window/picture.hpp"
#include "platform/window/window.hpp"

namespace bw {

class AdOverlay;
class Device;
class FontSet;
class InputDevices;
class SceneRenderer;
class SceneView;
class SoundOutput;
class TextureCache;
class UiPainter;

struct WindowModuleOptions {
  // Follow the vertical-sync setting; off for recorded runs, which should not wait for blanks.
  bool vsync = true;
  bool sound = true;
  // Frames a second of a real-time run: -1 the display's refresh (60 where unknown), 0 uncapped.
  int fps = -1;
};

// The presentation side of the engine as one module: install it into an Engine (or a Harness)
// and the world is drawn into the window, heard through SDL_mixer and steered by mouse, touch,
// keyboard and game controller. The game never knows: it is an EngineModule like physics.
class WindowModule final : public EngineModule {
 public:
  WindowModule(std::unique_ptr<Window> window, WindowModuleOptions options = {});
  ~WindowModule() override;

  void install(Engine& engine) override;

  // Plays in real time until the window is closed, the game quits or `seconds` (0: no limit)
  // have passed.
  void run(Engine& engine, double seconds = 0);
  bool quit_requested() const;

  // Writes a PNG of the first frame drawn once the world's real clock reaches `at` seconds.
  void capture_at(std::filesystem::path file, double at);
  bool capture_pending() const { return capture_.has_value(); }
  // The file written, or the reason it was not, once the capture happened.
  const std::optional<std::string>& capture_result() const { return capture_result_; }
  bool capture_ok() const { return capture_ok_; }

  // Keeps a copy of every frame drawn, for tests that look at the picture.
  void keep_frames(bool keep) { keep_frames_ = keep; }
  const Picture& last_frame() const { return last_frame_; }

  Window& window() { return *window_; }
  SceneRenderer& renderer() { return *renderer_; }
  struct FrameStats {
    std::int64_t frames = 0;
    int draw_calls = 0;
    int instances = 0;
    int triangles = 0;
    int ui_draw_calls = 0;
    int unchanged = 0;  // frames not drawn again, their picture being the last one's
  };
  const FrameStats& stats() const { return stats_; }
  // Draws the world as it stands, with nothing updated: the render phase of a frame, and a held
  // view for measuring (`again`: even when the picture is the last one's).
  void draw_frame(World& w, bool again = false);

 private:
  class InputPhase;
  class RenderPhase;
  friend class InputPhase;
  friend class RenderPhase;

  // Seconds between frames of a real-time run; 0 uncapped.
  double frame_interval() const;
  void apply_settings(World& w, bool rebuild_point);
  void write_capture();
  Picture read_frame() const;

  std::unique_ptr<Window> window_;
  WindowModuleOptions options_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SceneView> view_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<InputDevices> devices_;
  const Device* device_ = nullptr;  // the engine's, whose Quit ends the run too
  std::unique_ptr<SoundOutput> sound_;
  std::vector<std::unique_ptr<System>> systems_;
  int applied_level_ = -1;
  bool had_focus_ = false;
  float idle_frame_rate_ = 0.0f;  // the shown camera's, as last drawn
  std::pair<int, int> applied_size_{0, 0};
  struct Capture {
    std::filesystem::path file;
    double at;
  };
  std::optional<Capture> capture_;
  std::optional<std::string> capture_result_;
  bool capture_ok_ = false;
  FrameStats stats_;
  bool keep_frames_ = false;
  std::uint64_t last_picture_ = 0, last_scene_ = 0;
  std::uint64_t window_events_drawn_ = ~std::uint64_t{0};
  Picture last_frame_;
};

// Opens the window where there is a display; nullptr with the reason otherwise.
std::unique_ptr<Window> open_game_window(const WindowOptions& options, std::string& why);

}  // namespace bw
