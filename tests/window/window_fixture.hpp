#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/window/virtual_display.hpp"
#include "platform/window/window_module.hpp"

namespace bw::testing {

// One display for the whole test program: the desktop's, or an Xvfb started for it.
inline VirtualDisplay* shared_display(std::string& why) {
  static std::string reason;
  static std::unique_ptr<VirtualDisplay> display = VirtualDisplay::ensure(reason);
  why = reason;
  return display.get();
}

// A data folder with the test scenes, the game's model templates and their models, as the game has it.
inline std::filesystem::path showcase_data_root() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("bw_window_data_" + std::to_string(::getpid()));
  if (!fs::exists(root / "scenes" / "build.json")) {
    fs::create_directories(root);
    fs::copy(fs::path(BW_SOURCE_DIR) / "tests/window/data/scenes", root / "scenes", fs::copy_options::recursive);
    fs::copy(fs::path(BW_SOURCE_DIR) / "data/templates", root / "templates", fs::copy_options::recursive);
    // The templates draw the game's models.
    fs::copy(fs::path(BW_SOURCE_DIR) / "data/models", root / "models", fs::copy_options::recursive);
  }
  return root;
}

// A small fixed-size window whose module keeps every frame; nullptr, with the reason, where no
// display and no Xvfb can be had.
inline std::shared_ptr<WindowModule> open_test_window(int width, int height, std::string& why) {
  if (shared_display(why) == nullptr) return nullptr;
  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.resizable = false;
  auto window = Window::open(wo, why);
  if (!window) {
    why = "no GL window: " + why;
    return nullptr;
  }
  auto module = std::make_shared<WindowModule>(std::move(window), WindowModuleOptions{false, false});
  module->keep_frames(true);
  return module;
}

// A small window with its module installed in a fresh engine; skipped where there is none.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    module_ = open_test_window(320, 240, why);
    if (!module_) GTEST_SKIP() << why;
    EngineOptions eo;
    eo.data_root = showcase_data_root();
    engine_ = std::make_unique<Engine>(eo, std::vector<std::shared_ptr<EngineModule>>{module_});
  }
  void TearDown() override {
    engine_.reset();
    module_.reset();
  }

  World& world() { return engine_->world(); }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
  }
  // RGB of the last frame at a fraction of the window (0..1, y down).
  glm::ivec3 pixel(float fx, float fy) const {
    const Picture& f = module_->last_frame();
    const std::uint8_t* p =
        f.at(static_cast<int>(fx * static_cast<float>(f.width - 1)), static_cast<int>(fy * static_cast<float>(f.height - 1)));
    return {p[0], p[1], p[2]};
  }

  std::shared_ptr<WindowModule> module_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace bw::testing
