#include "platform/window/window_module.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/services/device.hpp"
#include "platform/ui/sprite_catalog.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/window/ad_overlay.hpp"
#include "platform/window/assets.hpp"
#include "platform/window/input_devices.hpp"
#include "platform/window/picture_signature.hpp"
#include "platform/window/scene_renderer.hpp"
#include "platform/window/scene_view.hpp"
#include "platform/window/sound_output.hpp"
#include "platform/window/texture_cache.hpp"
#include "platform/window/ui_painter.hpp"

namespace bw {

// Devices are read at the start of the frame, before any update looks at them.
class WindowModule::InputPhase final : public System {
 public:
  explicit InputPhase(WindowModule& m) : m_(m) {}
  void input(World& w) override {
    if (UiSystem* ui = w.facility<UiSystem>())
      ui->set_screen_size(Vec2(static_cast<float>(m_.window_->width()), static_cast<float>(m_.window_->height())));
    m_.devices_->poll(w, *m_.overlay_);
    // A window that never had the focus (no window manager, as under Xvfb) is not "behind".
    const bool focused = m_.window_->focused();
    m_.had_focus_ = m_.had_focus_ || focused;
    const bool away = m_.window_->minimised() || (m_.had_focus_ && !focused);
    if (Input* in = w.facility<Input>()) in->set_window_focused(!away);
    if (m_.sound_) {
      const AudioMixer* mixer = w.facility<AudioMixer>();
      m_.sound_->set_muted(away && mixer != nullptr && mixer->mute_when_unfocused);
    }
  }

 private:
  WindowModule& m_;
};

// The picture is drawn in the render phase, after every update and animation of the frame.
class WindowModule::RenderPhase final : public System {
 public:
  explicit RenderPhase(WindowModule& m) : m_(m) {}
  void render(World& w) override { m_.draw_frame(w); }
  // A scene load is where costly settings (shadow maps, multisampling) are rebuilt.
  void scene_loaded(World& w) override { m_.apply_settings(w, true); }

 private:
  WindowModule& m_;
};

std::unique_ptr<Window> open_game_window(const WindowOptions& options, std::string& why) { return Window::open(options, why); }

WindowModule::WindowModule(std::unique_ptr<Window> window, WindowModuleOptions options)
    : window_(std::move(window)), options_(options) {
  renderer_ = std::make_unique<SceneRenderer>();
  fonts_ = std::make_unique<FontSet>();
  overlay_ = std::make_unique<AdOverlay>();
  devices_ = std::make_unique<InputDevices>(*window_);
}

// GL objects go before the context: the window is the last member to go.
WindowModule::~WindowModule() {
  systems_.clear();
  sound_.reset();
  devices_.reset();
  painter_.reset();
  view_.reset();
  textures_.reset();
  fonts_.reset();
  renderer_.reset();
}

void WindowModule::install(Engine& engine) {
  World& w = engine.world();
  device_ = &engine.device();
  // The window opened as the command line asked: that is the starting point of the setting.
  if (RenderSettings* rs = w.facility<RenderSettings>()) rs->set_fullscreen(window_->fullscreen());
  if (!textures_) {
    textures_ = std::make_unique<TextureCache>(*renderer_, engine.options().data_root, fonts_->get(""));
    view_ = std::make_unique<SceneView>(*textures_);
    painter_ = std::make_unique<UiPainter>(*textures_, *fonts_);
  }
  if (options_.sound && !sound_) sound_ = std::make_unique<SoundOutput>(engine.options().data_root);
  register_generated_assets(w);
  // Clips replaced by files have their own lengths.
  if (sound_)
    if (AudioLibrary* clips = w.facility<AudioLibrary>()) sound_->register_clips(*clips);
  systems_.push_back(std::make_unique<InputPhase>(*this));
  w.add_system_first(systems_.back().get());
  systems_.push_back(std::make_unique<RenderPhase>(*this));
  w.add_system(systems_.back().get());
  if (sound_) w.add_system(sound_.get());
  applied_level_ = -1;
}

bool WindowModule::quit_requested() const {
  return devices_->quit_requested() || (device_ != nullptr && device_->quit_requested());
}

void WindowModule::capture_at(std::filesystem::path file, double at) {
  capture_ = Capture{std::move(file), at};
  capture_result_.reset();
  capture_ok_ = false;
}

void WindowModule::apply_settings(World& w, bool rebuild_point) {
  RenderSettings* rs = w.facility<RenderSettings>();
  const int level = rs != nullptr ? rs->quality_level() : 3;
  QualityProfile wanted = quality_profile(level);
  // Changes the game asked to put off keep the costly parts of the last profile until the next
  // scene load; resolution and fog follow at once.
  if (rs != nullptr && rs->expensive_changes_pending() && !rebuild_point && applied_level_ >= 0) {
    const QualityProfile kept = quality_profile(applied_level_);
    wanted.shadow_map_size = kept.shadow_map_size;
    wanted.soft_shadows = kept.soft_shadows;
    wanted.msaa = kept.msaa;
  } else {
    applied_level_ = level;
    if (rs != nullptr && rs->expensive_changes_pending()) rs->expensive_changes_applied();
  }
  if (rs != nullptr) {
    if (rs->fullscreen() != window_->fullscreen()) window_->set_fullscreen(rs->fullscreen());
    const std::pair size{rs->window_width(), rs->window_height()};
    if (size.first > 0 && size != applied_size_) {
      window_->set_size(size.first, size.second);
      applied_size_ = size;
    }
  }
  renderer_->set_quality(wanted);
  const int asked = rs != nullptr ? rs->msaa_samples() : 0;
  // A level's own multisampling is left out where the driver would give more samples than it
  // asks for: 2x rounded up to 4x costs what the level above costs.
  int own = quality_profile(applied_level_).msaa;
  if (own > 0 && renderer_->offered_samples(own) > own) own = 0;
  renderer_->set_samples(std::max(asked, own));
  if (options_.vsync && options_.fps != 0 && rs != nullptr)
    window_->set_vsync(rs->vsync_count());
  else if (!options_.vsync || options_.fps == 0)
    window_->set_vsync(0);
}

void WindowModule::draw_frame(World& w, bool again) {
  // Nobody sees a minimised window; under a software renderer its frames would cost whole cores.
  if (window_->minimised()) return;
  apply_settings(w, false);
  const int width = window_->width(), height = window_->height();
  Vec3 shake(0);
  if (const DesktopDevice* device = w.facility<DesktopDevice>())
    if (auto when = device->last_vibration()) {
      const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - *when).count();
      if (since < 0.4) {
        const float k = static_cast<float>(0.12 * (1.0 - since / 0.4));
        const auto t = static_cast<float>(since * 60.0);
        shake = Vec3(std::sin(t * 1.7f), std::sin(t * 2.3f + 1.0f), 0) * k;
      }
    }
  const Camera* shown = active_camera(w);
  idle_frame_rate_ = shown != nullptr ? shown->idle_frame_rate : 0.0f;
  DrawList list;
  FrameSettings frame;
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  view_->collect(w, shown, aspect, shake, list, frame);
  std::vector<SceneRenderer::Inset> insets;
  for (const Camera* c : inset_cameras(w)) {
    SceneRenderer::Inset& in = insets.emplace_back();
    in.viewport = c->viewport;
    view_->collect_through(w, c, aspect * c->viewport.z / std::max(c->viewport.w, 0.01f), in.list, in.frame);
  }
  const double real = w.time().unscaled_time;
  painter_->collect(w, width, height, real);
  const SimulatedAdService* ads = w.facility<SimulatedAdService>();
  const bool ad = overlay_->showing(ads);
  // The same picture as the last frame (a paused level, a still menu) stays on screen as it is.
  // A world slowed to a hundredth of its pace or less (the pause dialog's) holds its scene: what
  // still creeps in it cannot be seen, so only the interface decides.
  std::uint64_t scene = last_scene_;
  if (w.time().time_scale > 0.01 || stats_.frames == 0) {
    PictureSignature s;
    s.add(list);
    s.add(frame);
    for (const SceneRenderer::Inset& in : insets) {
      s.add_value(in.viewport);
      s.add(in.list);
      s.add(in.frame);
    }
    scene = s.value();
  }
  PictureSignature sig;
  sig.add_value(width);
  sig.add_value(height);
  sig.add_value(applied_level_);
  sig.add_value(scene);
  painter_->batch().sign(sig);
  const bool same = sig.value() == last_picture_ && devices_->window_events() == window_events_drawn_;
  const bool capture_due = capture_ && real + 1e-9 >= capture_->at;
  if (same && !again && !ad && !keep_frames_ && !capture_due) {
    ++stats_.unchanged;
    return;
  }
  last_picture_ = sig.value();
  last_scene_ = scene;
  window_events_drawn_ = devices_->window_events();
  // A loading screen or a backdrop that fills the window hides the whole scene.
  if (painter_->batch().covers_screen()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    renderer_->skip_frame();
  } else {
    renderer_->draw(list, frame, width, height, insets);
  }
  painter_->flush();
  stats_.ui_draw_calls = painter_->draw_calls();
  if (ad) {
    overlay_->draw(*ads, *painter_, width, height, real);
    stats_.ui_draw_calls += painter_->draw_calls();
  }
  ++stats_.frames;
  stats_.draw_calls = renderer_->stats().draw_calls;
  stats_.instances = renderer_->stats().instances;
  stats_.triangles = renderer_->stats().triangles;
  if (keep_frames_) last_frame_ = read_frame();
  if (capture_ && real + 1e-9 >= capture_->at) write_capture();
  window_->swap();
  if (stats_.frames == 1)
    log_info(
        "first frame ",
        std::lround(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - window_->opened_at()).count()),
        " ms after the window opened");
}

Picture WindowModule::read_frame() const {
  const int width = window_->width(), height = window_->height();
  Picture img(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  img.flip_vertically();
  for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

void WindowModule::write_capture() {
  const Picture img = read_frame();
  std::string why;
  capture_ok_ = save_png(img, capture_->file, why);
  capture_result_ = capture_ok_ ? capture_->file.string() : why;
  if (capture_ok_)
    log_info("screenshot ", capture_->file.string(), " at ", capture_->at, " s");
  else
    log_error("screenshot failed: ", why);
  capture_.reset();
}

namespace {
constexpr double idle_after_seconds = 3.0;
}  // namespace

double WindowModule::frame_interval() const {
  if (options_.fps == 0) return 0;
  if (options_.fps > 0) return 1.0 / options_.fps;
  const int hz = window_->refresh_rate();
  return std::max(window_->vsync(), 1) / static_cast<double>(hz > 0 ? hz : 60);
}

void WindowModule::run(Engine& engine, double seconds) {
  using clock = std::chrono::steady_clock;
  using seconds_d = std::chrono::duration<double>;
  auto last = clock::now();
  const auto start = last;
  auto next = last;
  while (!quit_requested()) {
    const auto now = clock::now();
    const double dt = seconds_d(now - last).count();
    last = now;
    engine.frame(dt);
    if (seconds > 0 && seconds_d(clock::now() - start).count() >= seconds) break;
    // Frames are paced by sleeping to a deadline, not by spinning: without vertical sync (a
    // software renderer, a virtual display) a swap returns at once. Where the swap does wait
    // for the blank, the deadline has passed by then and nothing more is waited.
    double interval = frame_interval();
    // A window that had the focus and lost it (another one is in front) draws 30 a second;
    // one that never had it (no window manager) is not slowed.
    if (had_focus_ && !window_->focused() && interval > 0) interval = std::max(interval, 1.0 / 30);
    // A scene that only moves by itself (the menu's backdrop) slows once the player has been
    // idle a while; the next input finds the full rate again within a frame.
    if (idle_frame_rate_ > 0 && interval > 0 && devices_ && seconds_d(now - devices_->last_input()).count() > idle_after_seconds)
      interval = std::max(interval, 1.0 / idle_frame_rate_);
    // A minimised one draws nothing and only looks for events, ten times a second.
    if (window_->minimised()) interval = std::max(interval, 0.1);
    if (interval <= 0) continue;
    next += std::chrono::duration_cast<clock::duration>(seconds_d(interval));
    const auto after = clock::now();
    // Late by more than a frame (a load, a slow frame): start counting again from now, rather
    // than hurrying through frames to catch up.
    if (next + std::chrono::duration_cast<clock::duration>(seconds_d(interval)) < after) next = after;
    // A swap that waits for the blank ends near the deadline: waking a little early keeps a
    // sleep from running past the blank it would otherwise meet.
    const auto wake = window_->vsync() > 0 ? next - std::chrono::milliseconds(2) : next;
    if (wake > after) std::this_thread::sleep_until(wake);
  }
}

}  // namespace bw
