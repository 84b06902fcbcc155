/*
 * Collects coloured, textured triangles in memory and sends them to OpenGL in one upload. begin()
 * empties the batch, the shape methods append vertices grouped into runs by texture, and end()
 * uploads the vertices and issues one draw for each run. Later shapes blend over earlier ones, so
 * the order of the runs must be kept. The constructor and end() make GL calls and need a current
 * context; adding shapes and signing touch memory only.
 */
#include "platform/window/batch2d.hpp"

#include <algorithm>

namespace bw {
namespace {

// Pixels become clip space with y flipped: in an 800x600 window (400, 150) lands at (0, 0.5).
const char* vs = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* fs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

const char* plain_fs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

}  // namespace

Batch2D::Batch2D() {
  program_.reset(gl::program("interface", vs, fs));
  plain_program_.reset(gl::program("interface fill", vs, plain_fs));
  vao_ = gl::make_vertex_array();
  buffer_ = gl::make_buffer();
  glBindVertexArray(vao_.get());
  // The buffer has to be bound before the pointer calls: an attribute records the buffer bound at
  // that moment, and the vertex array keeps it for end().
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, r)));
  glBindVertexArray(0);
  white_ = gl::make_texture();
  glBindTexture(GL_TEXTURE_2D, white_.get());
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Batch2D::begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  runs_.clear();
  draw_calls_ = 0;
  covers_screen_ = false;
}

// Has to come before vertex(), which counts into the last run. Only the last run is ever extended,
// so textures A, B, A make three runs and the drawing order is kept.
void Batch2D::use(GLuint texture) {
  if (texture == 0) texture = white_.get();
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0});
}

void Batch2D::vertex(Vec2 p, Vec2 uv, const Color& c) {
  vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
  ++runs_.back().count;
}

void Batch2D::quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Color& c, GLuint texture) {
  if (c.a <= 0.0f) return;
  const bool plain = texture == 0 || texture == white_.get();
  const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  // min and max let a quad with swapped corners count as well. A see-through or textured quad must
  // not clear the batch, as what lies under it may still show.
  if (plain && c.a >= 1.0f && std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 && std::max(p0.x, p1.x) >= w &&
      std::max(p0.y, p1.y) >= h) {
    vertices_.clear();
    runs_.clear();
    covers_screen_ = true;
  }
  use(texture);
  vertex(p0, uv0, c);
  vertex({p1.x, p0.y}, {uv1.x, uv0.y}, c);
  vertex(p1, uv1, c);
  vertex(p0, uv0, c);
  vertex(p1, uv1, c);
  vertex({p0.x, p1.y}, {uv0.x, uv1.y}, c);
}

void Batch2D::triangle(const Vec2 p[3], const Vec2 uv[3], const Color& c, GLuint texture) {
  if (c.a <= 0.0f) return;
  use(texture);
  for (int i = 0; i < 3; ++i) vertex(p[i], uv[i], c);
}

void Batch2D::fan(Vec2 centre, Vec2 centre_uv, const std::vector<Vec2>& ring, const std::vector<Vec2>& ring_uv, const Color& c,
                  GLuint texture) {
  // A ring of n points gives n - 1 triangles and is not closed here: repeat the first point at the
  // end for a full circle. ring_uv needs an entry for each ring point.
  if (c.a <= 0.0f || ring.size() < 2) return;
  use(texture);
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    vertex(centre, centre_uv, c);
    vertex(ring[i], ring_uv[i], c);
    vertex(ring[i + 1], ring_uv[i + 1], c);
  }
}

void Batch2D::sign(PictureSignature& s) const {
  s.add_value(vertices_.size());
  // V is eight floats with no padding, so no stray bytes get into the signature.
  s.add(vertices_.data(), vertices_.size() * sizeof(V));
  for (const Run& r : runs_) {
    s.add_value(r.texture);
    s.add_value(r.first);
    s.add_value(r.count);
  }
}

void Batch2D::end() {
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Premultiplied-style output alpha so a screenshot of the window keeps an opaque picture.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program, so both need the window size before either draws.
  for (const gl::Program* p : {&program_, &plain_program_}) {
    glUseProgram(p->get());
    glUniform2f(glGetUniformLocation(p->get(), "u_screen"), static_cast<float>(width_), static_cast<float>(height_));
  }
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "u_texture"), 0);
  GLuint bound = program_.get();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  // Fresh storage first: writing into the storage last frame's draws read makes a software
  // renderer finish every queued draw before it returns.
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(V));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    if (r.count == 0) continue;
    const GLuint p = r.texture == white_.get() ? plain_program_.get() : program_.get();
    // bound follows the current program, so it is switched only where plain and textured runs
    // meet.
    if (p != bound) glUseProgram(bound = p);
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++draw_calls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace bw
