#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// One sound by name. Samples are optional (headless runs keep only lengths); when present they
// are interleaved floats owned by whoever registered the clip, and must outlive the library.
struct AudioClipInfo {
  std::string name;
  double length = 0.0;  // seconds
  const float* samples = nullptr;
  int channels = 0;
  int sample_rate = 0;
  std::size_t frames = 0;
  float peak = 1.0f;  // the loudest sample, 0..1; full scale where nobody measured it
};

// The clips of the game, registered at start-up by whoever makes or loads them.
class AudioLibrary {
 public:
  void add(AudioClipInfo clip);
  void add(std::string name, double length_seconds, float peak = 1.0f);
  const AudioClipInfo* find(std::string_view name) const;
  std::optional<double> length(std::string_view name) const;
  // Full scale for a clip it does not know.
  float peak(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, AudioClipInfo, std::less<>> clips_;
};

}  // namespace bw
