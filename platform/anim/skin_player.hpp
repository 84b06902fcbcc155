#pragma once
#include <vector>

#include "platform/anim/skeleton.hpp"

namespace bw {

// A clip asked to play this frame, with its share of the pose.
struct ClipRequest {
  int clip = -1;
  float weight = 1;
  bool loop = true;
  float rate = 1;     // times the clip's own speed
  bool sync = false;  // walk and run cycles: all synced clips share one phase, so feet stay in step
  double at = -1;     // >= 0: the clip's time is given (a state's clip, timed by its animator)
};

// The clips a skinned model plays and how they fade into each other: what is asked for fades in
// and what no longer is fades out over the fade time, a one-shot clip starts over when asked for
// again after it was let go, and looping clips start at the model's own offset so a crowd is
// not in step.
class SkinPlayer {
 public:
  explicit SkinPlayer(float offset = 0) : phase_(offset), offset_(offset) {}

  // Advances by `seconds` towards `wanted` (weights need not sum to 1).
  void update(const std::vector<ClipRequest>& wanted, double seconds, const std::vector<SkeletonClip>& clips, float fade = 0.2f);
  // The blended pose; the rest pose when nothing plays.
  void pose(const Skeleton& s, const std::vector<SkeletonClip>& clips, Pose& out) const;

  struct Track {
    int clip = -1;
    double time = 0;
    float weight = 0, target = 0;
    bool loop = true, sync = false;
  };
  const std::vector<Track>& tracks() const { return tracks_; }

 private:
  std::vector<Track> tracks_;
  double phase_ = 0;  // of the synced clips, 0..1
  float offset_ = 0;
  bool started_ = false;  // the first clips show at once, not faded in from the rest pose
  mutable Pose scratch_;
};

}  // namespace bw
