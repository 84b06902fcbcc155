// A walkthrough played by the inputs the window's devices give (pointer presses on the
// interface, keys, the stick), recorded, and the recording replayed headless: the same ending.
#include <filesystem>
#include <sstream>

#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
#include "platform/harness/recorder.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

namespace fs = std::filesystem;

std::string story(bw::Harness& h) {
  std::ostringstream s;
  s << "scene " << h.world().active_scene() << " frame " << h.world().time().frame << "\n";
  for (const auto& e : bw::journal_entries()) s << e.kind << ": " << e.text << "\n";
  return s.str();
}

// A press as the window makes one: the mouse down and up over the control within one poll.
std::string pointer_press(bw::Harness& h, const std::string& path) {
  if (const bw::PressResult r = h.can_press(path); !r) return r.message;
  const auto* rt = h.find(path)->get<bw::RectTransform>();
  const bw::Vec2 at = rt->canvas()->canvas_to_screen(rt->canvas_rect().center());
  auto* ui = h.world().facility<bw::UiSystem>();
  ui->pointer_down(0, at);
  ui->pointer_up(0, at);
  h.step();
  return {};
}

class Recording : public testing::FrontendFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Recording, AWalkthroughPlayedByTheDevicesReplaysToTheSameEnding) {
  std::string why;
  const auto text = bw::read_script_file(fs::path(BW_SOURCE_DIR) / "data/walkthroughs" / GetParam(), why);
  ASSERT_TRUE(text.has_value()) << why;
  const bw::ParsedScript walkthrough = bw::parse_script(*text);
  ASSERT_FALSE(walkthrough.error);

  bw::clear_journal();
  h = std::make_unique<bw::Harness>(game_modules());
  std::string script;
  std::string played;
  {
    bw::Recorder recorder(h->world(), h->frame_time());
    ASSERT_TRUE(h->start(0));
    for (const bw::ScriptCommand& c : walkthrough.commands) {
      const std::string failed = c.op == bw::ScriptOp::press ? pointer_press(*h, c.args[0].text) : bw::run_command(*h, c);
      ASSERT_EQ(failed, "") << c.source;
    }
    played = story(*h);
    script = recorder.script();
  }
  ASSERT_NE(played.find("level: "), std::string::npos) << "the walkthrough ended no level:\n" << played;

  reset_process_state();
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(game_modules());
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, script);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(story(*h), played) << script;
}

// On foot with the on-screen joystick, driving on the axes, the dog with its look drag.
INSTANTIATE_TEST_SUITE_P(Walkthroughs, Recording, ::testing::Values("3-1.script", "1-1.script", "2-1.script"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace brightwood
