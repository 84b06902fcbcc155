#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

class Object;

// Contrast of text against what is drawn behind it, from the scene data's colours (the WCAG
// ratio: 1 to 21, text asks at least 4.5).
float contrast_ratio(const Color& a, const Color& b);

struct ContrastProblem {
  std::string path;  // the text's object
  std::string message;
};

// Every text under `root` whose colour over the panels behind it is below `least`. The panel is
// what the interface draws under the text's centre before it: the fills and panel sprites of its
// parents and of the earlier siblings (shown ones) on the way up, blended by their alpha. A text
// with nothing opaque behind it stands over the 3D view, whose colours the data cannot tell:
// it is named too, as it needs a panel of its own to be readable everywhere.
std::vector<ContrastProblem> contrast_problems(const Object& root, float least = 4.5f);

}  // namespace bw
