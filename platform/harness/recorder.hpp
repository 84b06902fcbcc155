#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/world.hpp"

namespace bw {

// Writes what the player does as a command script that replays headless to the same state: a
// click on a control as `press PATH` (by the control's path), a key as `key NAME`, the stick and
// the look drag as `axis` lines, an advertisement's close as `close-ad`, and the frames between
// as `wait` lines. It reads the devices after the window has polled them, at the start of each
// frame, so the run must step fixed frames of the replay's length (1/60 s). Keys the device
// layer turns into the stick or the look (WASD, the arrows, Q and E) come out as their axes.
// Two inputs of one frame replay one frame apart.
class Recorder final : public System {
 public:
  explicit Recorder(World& w, double frame_time = 1.0 / 60.0);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void input(World& w) override;
  // The script so far, the frames since the last input included as a closing wait.
  std::string script() const;

 private:
  void emit(const std::string& line, bool takes_frame);
  void catch_up();

  World& world_;
  double frame_time_;
  std::int64_t frame_ = 0;     // frames begun since recording started
  std::int64_t replayed_ = 0;  // frames the lines so far run
  std::string lines_;
  std::map<std::string, float, std::less<>> axes_;
  bool ad_showing_ = false;
  std::vector<std::string> clicked_;  // controls clicked in this frame's poll, by path
};

}  // namespace bw
