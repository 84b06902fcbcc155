/*
 * Draws shapes in software by changing only a picture's alpha, and builds the interface icons from
 * them. Each shape hands paint a bounding box and a signed distance, negative inside, which paint
 * turns into soft coverage and merges with the alpha already there. The erase flag stays set until
 * it is changed, so the order of calls matters: make_icon lays down solid parts, cuts holes out of
 * them, and switches erasing off before it adds more.
 */
#include "platform/window/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Positive when b lies clockwise from a on screen, because y points down.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

ShapeCanvas::ShapeCanvas(int width, int height) : image_(width, height) {
  // Clears the alpha bytes alone; the colour bytes keep what Picture's constructor gave them, and
  // paint leaves them so.
  for (std::size_t i = 3; i < image_.pixels.size(); i += 4) image_.pixels[i] = 0;
}

template <typename Dist>
void ShapeCanvas::paint(Vec2 lo, Vec2 hi, float alpha, Dist signed_distance) {
  // Distances are measured in pixels of the shorter side so edges stay one pixel soft.
  const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
  const float unit = std::min(w, h);
  // Two spare pixels on each side leave room for the soft edge, and the clamps keep the loops
  // inside the picture. At width 64, lo.x = 0.3 gives floor(19.2) - 2 = 17.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * w)) - 2);
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(hi.x * w)) + 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * h)) - 2);
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(hi.y * h)) + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h);
      const float d = signed_distance(p) * unit;
      // A pixel centre on the outline is half covered; half a pixel further in it is fully
      // covered, and half a pixel out not at all.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * alpha;
      if (cover <= 0) continue;
      std::uint8_t* px = image_.at(x, y);
      const float a = px[3] / 255.0f;
      // Adding fills a share of what is still clear, so overlaps never pass one. With a and cover
      // both 0.5, adding gives 0.75 and erasing 0.25.
      const float out = erase_ ? a * (1 - cover) : a + cover * (1 - a);
      px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
    }
}

void ShapeCanvas::circle(Vec2 c, float r, float alpha) {
  paint(c - Vec2(r), c + Vec2(r), alpha, [=](Vec2 p) { return glm::length(p - c) - r; });
}

// The radius runs to the middle of the band: r = 0.28 with t = 0.09 covers 0.235 to 0.325.
void ShapeCanvas::ring(Vec2 c, float r, float t, float alpha) {
  paint(c - Vec2(r + t), c + Vec2(r + t), alpha, [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - t * 0.5f; });
}

void ShapeCanvas::rounded_rect(Vec2 lo, Vec2 hi, float r, float alpha) {
  // The inner box is smaller by r, and subtracting r from the distance puts the sides back at lo
  // and hi. For a width of 0.18 and r = 0.03, half.x is 0.06; on the side q.x is 0.03, so the
  // distance is 0. This needs r to be at most half the shorter side.
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - Vec2(r);
  paint(lo, hi, alpha, [=](Vec2 p) {
    const Vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

// The distance is the largest of those to the edges' lines, so a point is inside only when it is
// on the inner side of every edge. That holds for convex outlines alone. Points may run either way
// round, as the sign of the area turns the edge test to match.
void ShapeCanvas::polygon(const std::vector<Vec2>& pts, float alpha) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Orientation decides which side of each edge is inside.
  float area = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) area += cross2(pts[i], pts[(i + 1) % pts.size()]);
  const float sign = area >= 0 ? 1.0f : -1.0f;
  paint(lo, hi, alpha, [&](Vec2 p) {
    float d = -1e9f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      const Vec2 e = glm::normalize(b - a);
      d = std::max(d, -sign * cross2(e, p - a));
    }
    return d;
  });
}

void ShapeCanvas::line(Vec2 a, Vec2 b, float t, float alpha) {
  paint(glm::min(a, b) - Vec2(t), glm::max(a, b) + Vec2(t), alpha, [=](Vec2 p) {
    const Vec2 ab = b - a;
    // The nearest point on the segment, held between its ends, which makes the ends round. The
    // tiny floor avoids dividing by zero when a equals b; the result is then a dot of diameter t.
    const float k = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * k)) - t * 0.5f;
  });
}

// The factor falls evenly from 1 in the top row to 1 - amount in the bottom one: 0.2 over five
// rows gives 1, 0.95, 0.9, 0.85, 0.8. Keep amount within 0 to 1, since the product is not clamped
// before it is narrowed to a byte. A picture one row high stays unchanged.
void ShapeCanvas::shade(float amount) {
  for (int y = 0; y < image_.height; ++y) {
    const float k = 1.0f - amount * static_cast<float>(y) / static_cast<float>(std::max(1, image_.height - 1));
    for (int x = 0; x < image_.width; ++x) {
      std::uint8_t* px = image_.at(x, y);
      for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(px[c] * k));
    }
  }
}

std::optional<Picture> make_icon(std::string_view name, int size) {
  ShapeCanvas s(size);
  const float t = 0.09f;  // stroke
  if (name == "play") {
    s.polygon({{0.3f, 0.2f}, {0.8f, 0.5f}, {0.3f, 0.8f}});
  } else if (name == "pause") {
    s.rounded_rect({0.25f, 0.2f}, {0.43f, 0.8f}, 0.03f);
    s.rounded_rect({0.57f, 0.2f}, {0.75f, 0.8f}, 0.03f);
  } else if (name == "home") {
    s.polygon({{0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}});
    // The walls start at 0.45, above the roof's lower edge at 0.5, so no gap shows between them.
    s.rounded_rect({0.22f, 0.45f}, {0.78f, 0.86f}, 0.03f);
    s.set_erase(true);
    s.rounded_rect({0.42f, 0.6f}, {0.58f, 0.86f}, 0.02f);
  } else if (name == "restart") {
    s.ring({0.5f, 0.52f}, 0.28f, t);
    s.set_erase(true);
    // Opens the ring at the upper right with a wedge from its centre. The arrowhead drawn
    // afterwards is centred on y = 0.24, the top of the ring's middle line (0.52 - 0.28).
    s.polygon({{0.5f, 0.52f}, {0.5f, 0.1f}, {0.85f, 0.1f}, {0.85f, 0.35f}});
    s.set_erase(false);
    s.polygon({{0.44f, 0.1f}, {0.66f, 0.24f}, {0.44f, 0.38f}});
  } else if (name == "next" || name == "right") {
    s.line({0.35f, 0.2f}, {0.68f, 0.5f}, t * 1.4f);
    s.line({0.68f, 0.5f}, {0.35f, 0.8f}, t * 1.4f);
    if (name == "next") s.rounded_rect({0.72f, 0.2f}, {0.8f, 0.8f}, 0.03f);
  } else if (name == "left" || name == "back") {
    s.line({0.65f, 0.2f}, {0.32f, 0.5f}, t * 1.4f);
    s.line({0.32f, 0.5f}, {0.65f, 0.8f}, t * 1.4f);
  } else if (name == "up") {
    s.line({0.2f, 0.65f}, {0.5f, 0.32f}, t * 1.4f);
    s.line({0.5f, 0.32f}, {0.8f, 0.65f}, t * 1.4f);
  } else if (name == "settings") {
    // Eight teeth, 45 degrees apart. Their inner ends at 0.2 disappear under the disc of radius
    // 0.28, and their round tips reach 0.38 + 0.065 = 0.445.
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * pi / 4;
      const Vec2 d(std::cos(a), std::sin(a));
      s.line(Vec2(0.5f) + d * 0.2f, Vec2(0.5f) + d * 0.38f, 0.13f);
    }
    s.circle({0.5f, 0.5f}, 0.28f);
    s.set_erase(true);
    s.circle({0.5f, 0.5f}, 0.12f);
  } else if (name == "sound" || name == "music") {
    if (name == "sound") {
      s.polygon({{0.15f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.15f, 0.62f}});
      s.ring({0.5f, 0.5f}, 0.2f, 0.06f);
      s.ring({0.5f, 0.5f}, 0.34f, 0.06f);
      s.set_erase(true);
      // Cuts away the half left of x = 0.5, leaving the right halves of the rings as waves. The
      // polygon drawn before goes too, hence its second drawing.
      s.polygon({{0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}});
      s.set_erase(false);
      s.polygon({{0.15f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.15f, 0.62f}});
    } else {
      s.circle({0.32f, 0.72f}, 0.12f);
      s.circle({0.72f, 0.64f}, 0.12f);
      s.line({0.42f, 0.72f}, {0.42f, 0.22f}, 0.07f);
      s.line({0.82f, 0.64f}, {0.82f, 0.14f}, 0.07f);
      // The beam ends flush with the stems' outer sides: 0.42 - 0.035 = 0.385 and 0.82 + 0.035 =
      // 0.855.
      s.polygon({{0.385f, 0.18f}, {0.855f, 0.1f}, {0.855f, 0.26f}, {0.385f, 0.34f}});
    }
  } else if (name == "lock") {
    s.ring({0.5f, 0.4f}, 0.17f, t);
    s.set_erase(true);
    // Leaves only the ring's upper arch. The legs continue it at x = 0.5 ± 0.17 and end inside the
    // body, which starts at 0.48.
    s.rounded_rect({0.2f, 0.42f}, {0.8f, 0.9f}, 0.0f);
    s.set_erase(false);
    s.line({0.33f, 0.4f}, {0.33f, 0.5f}, t);
    s.line({0.67f, 0.4f}, {0.67f, 0.5f}, t);
    s.rounded_rect({0.22f, 0.48f}, {0.78f, 0.88f}, 0.06f);
    s.set_erase(true);
    s.circle({0.5f, 0.64f}, 0.06f);
    s.line({0.5f, 0.64f}, {0.5f, 0.76f}, 0.05f);
  } else if (name == "star") {
    std::vector<Vec2> pts;
    for (int k = 0; k < 10; ++k) {
      // Starts at the top, as y points down; even points are tips and odd ones notches.
      const float a = -pi / 2 + static_cast<float>(k) * pi / 5;
      const float r = k % 2 ? 0.19f : 0.44f;
      pts.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    // A star is not convex: fill it as five triangles on a pentagon.
    std::vector<Vec2> inner;
    for (int k = 1; k < 10; k += 2) inner.push_back(pts[static_cast<std::size_t>(k)]);
    s.polygon(inner);
    for (int k = 0; k < 10; k += 2)
      s.polygon(
          {pts[static_cast<std::size_t>((k + 9) % 10)], pts[static_cast<std::size_t>(k)], pts[static_cast<std::size_t>(k + 1)]});
  } else if (name == "coin") {
    s.circle({0.5f, 0.5f}, 0.42f);
    s.set_erase(true);
    s.ring({0.5f, 0.5f}, 0.33f, 0.04f);
    s.rounded_rect({0.44f, 0.3f}, {0.56f, 0.7f}, 0.02f);
  } else if (name == "close") {
    s.line({0.25f, 0.25f}, {0.75f, 0.75f}, t * 1.3f);
    s.line({0.75f, 0.25f}, {0.25f, 0.75f}, t * 1.3f);
  } else if (name == "check") {
    s.line({0.2f, 0.52f}, {0.42f, 0.74f}, t * 1.4f);
    s.line({0.42f, 0.74f}, {0.82f, 0.28f}, t * 1.4f);
  } else if (name == "video") {
    s.rounded_rect({0.1f, 0.28f}, {0.66f, 0.72f}, 0.06f);
    s.polygon({{0.62f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}});
    s.set_erase(true);
    s.polygon({{0.3f, 0.38f}, {0.48f, 0.5f}, {0.3f, 0.62f}});
  } else if (name == "paw") {
    s.circle({0.5f, 0.65f}, 0.2f);
    s.circle({0.22f, 0.42f}, 0.09f);
    s.circle({0.38f, 0.24f}, 0.09f);
    s.circle({0.62f, 0.24f}, 0.09f);
    s.circle({0.78f, 0.42f}, 0.09f);
  } else if (name == "car") {
    s.rounded_rect({0.08f, 0.45f}, {0.92f, 0.7f}, 0.07f);
    s.polygon({{0.25f, 0.47f}, {0.35f, 0.25f}, {0.65f, 0.25f}, {0.77f, 0.47f}});
    s.set_erase(true);
    s.polygon({{0.33f, 0.45f}, {0.39f, 0.31f}, {0.61f, 0.31f}, {0.68f, 0.45f}});
    // Arches of 0.13 are cut first, so the wheels of 0.09 stand clear of the body by 0.04.
    s.circle({0.28f, 0.72f}, 0.13f);
    s.circle({0.72f, 0.72f}, 0.13f);
    s.set_erase(false);
    s.circle({0.28f, 0.72f}, 0.09f);
    s.circle({0.72f, 0.72f}, 0.09f);
  } else if (name == "hat") {
    s.rounded_rect({0.08f, 0.62f}, {0.92f, 0.74f}, 0.05f);
    s.rounded_rect({0.26f, 0.22f}, {0.74f, 0.66f}, 0.06f);
  } else if (name == "glasses") {
    s.ring({0.28f, 0.55f}, 0.15f, 0.07f);
    s.ring({0.72f, 0.55f}, 0.15f, 0.07f);
    s.line({0.42f, 0.5f}, {0.58f, 0.5f}, 0.06f);
    s.line({0.13f, 0.5f}, {0.04f, 0.4f}, 0.05f);
    s.line({0.87f, 0.5f}, {0.96f, 0.4f}, 0.05f);
  } else if (name == "shirt") {
    s.polygon({{0.3f, 0.18f}, {0.7f, 0.18f}, {0.92f, 0.38f}, {0.8f, 0.5f}, {0.2f, 0.5f}, {0.08f, 0.38f}});
    s.rounded_rect({0.28f, 0.3f}, {0.72f, 0.86f}, 0.04f);
    s.set_erase(true);
    // The centre is above the collar's edge at 0.18, so only the circle's lower part cuts a
    // neckline.
    s.circle({0.5f, 0.16f}, 0.1f);
  } else if (name == "heart") {
    s.circle({0.33f, 0.38f}, 0.19f);
    s.circle({0.67f, 0.38f}, 0.19f);
    // The upper corners lie close to the circles' outlines, which pass x = 0.153 and 0.847 at this
    // height, so the sides run on smoothly.
    s.polygon({{0.155f, 0.45f}, {0.845f, 0.45f}, {0.5f, 0.85f}});
  } else if (name == "cart") {
    s.line({0.08f, 0.2f}, {0.22f, 0.2f}, 0.07f);
    s.polygon({{0.22f, 0.28f}, {0.9f, 0.28f}, {0.8f, 0.6f}, {0.3f, 0.6f}});
    s.circle({0.35f, 0.78f}, 0.08f);
    s.circle({0.75f, 0.78f}, 0.08f);
  } else if (name == "bark") {
    s.rounded_rect({0.1f, 0.15f}, {0.9f, 0.68f}, 0.15f);
    s.polygon({{0.25f, 0.6f}, {0.45f, 0.6f}, {0.2f, 0.88f}});
  } else {
    return std::nullopt;
  }
  return s.take();
}

}  // namespace bw
