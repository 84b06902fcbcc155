#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/batch2d.hpp"
#include "platform/window/font.hpp"
#include "platform/window/texture_cache.hpp"

namespace bw {

class Canvas;
class Image;
class Object;
class Text;
class World;

// The fonts by the names Text components use: "" (DejaVu Sans), "bold", "mono", "serif", or a
// file name under the font folder without ".ttf".
class FontSet {
 public:
  Font* get(const std::string& name);
  // The GL texture of one of a font's atlases, uploaded when its pixels change.
  GLuint atlas_texture(Font& font, int atlas);

 private:
  struct Uploaded {
    gl::Texture texture;
    std::uint64_t version = 0;
  };
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::map<std::pair<const Font*, int>, Uploaded> atlases_;
};

// Draws every root canvas over the 3D picture: images (sprites, nine-slice panels, fills),
// texts, the looks of buttons by state, slider tracks, input fields with their caret, and the
// on-screen joystick's knob where the thumb holds it.
class UiPainter {
 public:
  UiPainter(TextureCache& textures, FontSet& fonts) : textures_(textures), fonts_(fonts) {}

  void draw(World& w, int width, int height, double real_time);
  // draw() in two steps: what the canvases show is gathered first, so the caller can leave out
  // the scene where an opaque fill hides it (batch().covers_screen()), then drawn.
  void collect(World& w, int width, int height, double real_time);
  void flush();
  Batch2D& batch() { return batch_; }
  FontSet& fonts() { return fonts_; }

  // Text in pixels on the screen (the overlay uses it too).
  void text(const std::string& s, const std::string& font, float size_px, Vec2 p0, Vec2 p1, float h_align, float v_align,
            const Color& c, bool wrap = true);
  int draw_calls() const { return batch_.draw_calls(); }

 private:
  struct Frame {
    World* world;
    Canvas* canvas;
    Vec2 screen;
    float scale;
    double time;
  };
  void draw_object(const Frame& f, Object& o, Vec2 offset);
  void draw_image(const Frame& f, const Image& img, Vec2 p0, Vec2 p1, Color c);
  void draw_text(const Frame& f, const Text& t, Vec2 p0, Vec2 p1, Color c);
  void draw_controls(const Frame& f, Object& o, Vec2 p0, Vec2 p1, float alpha);
  void focus_ring(Vec2 p0, Vec2 p1, float scale);
  GLuint sprite_texture(const Frame& f, const std::string& sprite, float* border_px);
  void nine_slice(Vec2 p0, Vec2 p1, float border, Vec2 tex_size, const Color& c, GLuint tex);

  TextureCache& textures_;
  FontSet& fonts_;
  Batch2D batch_;
  struct CachedLayout {
    TextLayout layout;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, CachedLayout> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace bw
