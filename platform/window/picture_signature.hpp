#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window/draw_list.hpp"

namespace bw {

// A fingerprint of what a frame would put on screen, so a picture that has not changed (a paused
// level, a still menu) is not drawn again: to a software renderer every frame costs whole cores.
class PictureSignature {
 public:
  void add(const void* data, std::size_t bytes);
  template <typename T>
  void add_value(const T& v) {
    add(&v, sizeof v);
  }
  void add(const DrawList& list);
  void add(const FrameSettings& frame);
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace bw
