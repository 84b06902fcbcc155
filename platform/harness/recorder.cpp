/*
 * Turns the inputs seen at the start of each frame into script lines. input() compares the axes
 * and the advertisement with what it last saw, collects keys and clicks, and hands each change to
 * emit(). Two counters keep the time: frame_ counts the frames recorded and replayed_ those the
 * written lines will run, and catch_up() writes the gap between them as waits before the next
 * line.
 */
#include "platform/harness/recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/harness/harness_script.hpp"
#include "platform/input/input.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace bw {
namespace {

// The device layer makes these the stick and the look; their axes are what is recorded.
bool steers(Key k) {
  switch (k) {
    case Key::w:
    case Key::a:
    case Key::s:
    case Key::d:
    case Key::q:
    case Key::e:
    case Key::left:
    case Key::right:
    case Key::up:
    case Key::down:
      return true;
    default:
      return false;
  }
}

std::string script_word(std::string_view s) {
  if (s.find_first_of(" \t\"\\#") == std::string_view::npos) return std::string(s);
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

std::string axis_value(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 prints as "-0.000000" and is cut to "-0", which must equal
  // a resting axis.
  return s == "-0" ? "0" : s;
}

// Whole frames as seconds the replay runs as exactly that many frames: cut, not rounded, to
// the microsecond, so the replay's ceiling lands on the frame.
std::string wait_lines(std::int64_t frames, double frame_time) {
  std::string out;
  const auto per_hour = static_cast<std::int64_t>(std::floor(max_script_seconds / frame_time));
  while (frames > 0) {
    const std::int64_t n = std::min(frames, per_hour);
    // One frame of 1/60 s gives 0.016666, which is 0.99996 frames and runs as 1; rounded to
    // 0.016667 it would be 1.00002 and run as 2.
    const auto micro = static_cast<long long>(std::floor(static_cast<double>(n) * frame_time * 1e6));
    char buf[48];
    std::snprintf(buf, sizeof buf, "wait %lld.%06lld\n", micro / 1000000, micro % 1000000);
    out += buf;
    frames -= n;
  }
  return out;
}

}  // namespace

Recorder::Recorder(World& w, double frame_time) : world_(w), frame_time_(frame_time) {
  world_.add_system(this);
  if (auto* ui = world_.facility<UiSystem>())
    ui->observe_clicks([this](PointerTarget& t) {
      // Only controls are pressed by path; the stick, the look area and held buttons are not.
      if (dynamic_cast<Selectable*>(&t) == nullptr) return;
      clicked_.push_back(t.object()->path());
    });
  if (const auto* ads = world_.facility<SimulatedAdService>()) ad_showing_ = ads->showing();
}

Recorder::~Recorder() {
  // The observer holds this recorder's address, so it is taken off before the recorder goes.
  if (auto* ui = world_.facility<UiSystem>()) ui->observe_clicks({});
  world_.remove_system(this);
}

void Recorder::catch_up() {
  if (frame_ > replayed_) lines_ += wait_lines(frame_ - replayed_, frame_time_);
  // replayed_ may run ahead: two presses at frame 10 bring it to 12, and an input at frame 20 then
  // waits only 8 frames, which makes up the delay.
  replayed_ = std::max(replayed_, frame_);
}

void Recorder::emit(const std::string& line, bool takes_frame) {
  catch_up();
  lines_ += line + "\n";
  if (takes_frame) ++replayed_;
}

void Recorder::input(World& w) {
  if (const Input* in = w.facility<Input>()) {
    for (const std::string_view name : script_axes()) {
      const float limit = name.starts_with("Mouse") ? 1000.0f : 1.0f;
      const float v = std::clamp(in->get_axis(name), -limit, limit);
      float& was = axes_[std::string(name)];
      // Compared as printed, against the last value written, so a slow drift still gets a line
      // once it shows in the sixth decimal. An axis not met before starts at 0 and writes nothing
      // while at rest.
      if (axis_value(v) == axis_value(was)) continue;
      was = v;
      emit("axis " + script_word(name) + " " + axis_value(v), false);
    }
    for (int i = 0; i < static_cast<int>(Key::count); ++i) {
      const auto k = static_cast<Key>(i);
      if (in->key_down(k) && !steers(k)) emit("key " + std::string(key_name(k)), true);
    }
  }
  for (const std::string& path : clicked_) emit("press " + script_word(path), true);
  clicked_.clear();
  if (const auto* ads = w.facility<SimulatedAdService>()) {
    if (ad_showing_ && !ads->showing()) emit("close-ad", true);
    ad_showing_ = ads->showing();
  }
  // Counted last, so this frame's inputs are placed after the frames before it.
  ++frame_;
}

// Leaves the counters and lines alone, so it can be called in mid-recording; when replayed_ is
// ahead, no wait is added.
std::string Recorder::script() const { return lines_ + wait_lines(frame_ - replayed_, frame_time_); }

}  // namespace bw
