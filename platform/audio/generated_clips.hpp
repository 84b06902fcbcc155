#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The game's sounds, made from a few lines of synthesis each instead of shipped recordings.
// Headless runs need only the names and lengths (the engine models register them); the window
// synthesises the samples, or plays a file put in their place.
struct ClipRecipe {
  std::string name;
  double seconds;
  bool loops;  // music and engine sounds are written to loop without a click
  std::string what;
};
const std::vector<ClipRecipe>& generated_clips();
const ClipRecipe* find_generated_clip(std::string_view name);

// Mono samples in -1..1 at `rate` per second, exactly round(seconds × rate) long; empty for an
// unknown name. The same name always gives the same samples.
std::vector<float> synthesize_clip(std::string_view name, int rate);

}  // namespace bw
