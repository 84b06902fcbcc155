#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/window/gl.hpp"
#include "platform/window/picture_signature.hpp"

namespace bw {

// Screen-space triangles in pixels (origin top-left, y down), drawn in the order they were
// added; consecutive triangles with the same texture go out in one call. Textures are GL names;
// coverage textures (fonts) read their single channel as alpha through a swizzle, so one
// shader draws both pictures and letters.
class Batch2D {
 public:
  Batch2D();
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;

  void begin(int width, int height);
  void quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c, GLuint texture);
  // A triangle fan around `centre` through `ring` (for radial fills and round shapes).
  void fan(Vec2 centre, Vec2 centre_uv, const std::vector<Vec2>& ring, const std::vector<Vec2>& ring_uv, const Color& c,
           GLuint texture);
  void triangle(const Vec2 p[3], const Vec2 uv[3], const Color& c, GLuint texture);
  void end();

  GLuint white() const { return white_.get(); }
  // Whether a plain opaque fill added since begin() covers the whole screen: nothing drawn
  // before it can show, so what came before it in the batch is dropped, and the caller need
  // not draw the scene under it.
  bool covers_screen() const { return covers_screen_; }
  int draw_calls() const { return draw_calls_; }
  // What the batch would draw, for telling an unchanged picture (textures by name).
  void sign(PictureSignature& s) const;

 private:
  struct V {
    float x, y, u, v;
    float r, g, b, a;
  };
  struct Run {
    GLuint texture;
    GLsizei first, count;
  };
  void vertex(Vec2 p, Vec2 uv, const Color& c);
  void use(GLuint texture);

  // Plain fills (the white texture) go through a program that reads no texture: to a software
  // renderer a full-screen fill costs its texture lookups on every pixel.
  gl::Program program_, plain_program_;
  gl::VertexArray vao_;
  gl::Buffer buffer_;
  gl::Texture white_;
  std::vector<V> vertices_;
  std::vector<Run> runs_;
  int width_ = 1, height_ = 1;
  int draw_calls_ = 0;
  bool covers_screen_ = false;
};

}  // namespace bw
