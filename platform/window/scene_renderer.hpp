#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/anim/skeleton.hpp"
#include "platform/window/draw_list.hpp"
#include "platform/window/gl.hpp"
#include "platform/window/mesh.hpp"
#include "platform/window/picture.hpp"

namespace bw {

// Draws a DrawList with OpenGL 3.3: a shadow pass, the sky, opaque then transparent instanced
// batches into an off-screen framebuffer (multisampled and scaled by the quality profile), then
// puts the picture on the window's framebuffer.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Textures: index 0 is plain white.
  std::uint32_t add_texture(const Picture& image, bool repeat = true);
  void update_texture(std::uint32_t index, const Picture& image);
  std::size_t texture_count() const { return textures_.size(); }
  GLuint gl_texture(std::uint32_t index) const { return textures_.at(index).get(); }
  Vec2 texture_size(std::uint32_t index) const { return sizes_.at(index); }

  // A model's mesh, kept for the renderer's life; its id draws it in DrawItems. With `skin` (one
  // a vertex) it is drawn posed by the joints of each DrawItem, instanced like the others.
  MeshId add_mesh(const MeshData& data, const std::vector<VertexSkin>* skin = nullptr);
  std::size_t model_mesh_count() const { return model_meshes_.size(); }

  void set_quality(const QualityProfile& q);
  const QualityProfile& quality() const { return quality_; }
  void set_samples(int samples) { samples_ = samples; }
  // The sample count the driver gives when `samples` are asked for: the smallest it offers that
  // is at least as many (Mesa's software renderer offers only 4).
  int offered_samples(int samples);
  int samples() const { return samples_; }
  // Size of the scene's picture in the last frame (the window scaled by the quality).
  Vec2 target_size() const { return drawn_size_; }

  // A second view drawn over part of the picture: `viewport` is x, y, width, height as shares
  // of the picture from its lower-left corner.
  struct Inset {
    DrawList list;
    FrameSettings frame;
    Vec4 viewport{0.7f, 0.7f, 0.3f, 0.3f};
  };

  // Draws `list`, then each inset over it (without shadows of their own), and leaves the
  // picture in framebuffer 0 at `width` × `height`.
  void draw(const DrawList& list, const FrameSettings& frame, int width, int height, const std::vector<Inset>& insets = {});

  // A frame with nothing of the scene to show (the interface covers it): nothing is drawn and
  // the stats say so.
  void skip_frame() { stats_ = {}; }

  struct Stats {
    int draw_calls = 0;
    int instances = 0;
    int triangles = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices, indices, skin;
    GLsizei index_count = 0;
    int triangles = 0;
  };
  struct Target {
    int width = 0, height = 0, samples = 0;
    gl::Framebuffer fbo, resolve_fbo;
    gl::Renderbuffer colour, depth;
    gl::Texture resolve_colour;
  };
  // Instances in the instance buffer from `first`, drawn with one call.
  struct Batch {
    MeshId mesh;
    int detail;
    std::uint32_t texture;
    std::size_t first, count;
  };
  // Round meshes come in coarser versions for things small on screen or in the shadow map.
  static constexpr int detail_levels = 3;

  void upload_mesh(GpuMesh& m, const MeshData& data);
  void ensure_target(int width, int height);
  void ensure_shadow_map(int size);
  Mat4 shadow_matrix(const FrameSettings& frame) const;
  void prepare(const DrawList& list, const FrameSettings& frame, const Mat4& view_proj, const Mat4& shadow, int height);
  void draw_batch(const Batch& b, bool shadow_pass, bool transparent = false);
  void draw_sky(const FrameSettings& frame);
  // The lit passes of one view into the bound framebuffer and viewport.
  void draw_view(const FrameSettings& frame, const Mat4& view_proj, const Mat4& shadow, bool shadows);
  GLuint lit_program(int shadows, int fog, bool textured, bool two_sided, bool skinned);
  GLuint sky_program(bool textured, bool fog);
  void use_lit(bool textured, bool two_sided, bool skinned = false);

  // What every variant of the scene program is given in a frame.
  struct LitFrame {
    Mat4 view_proj{1.0f}, shadow{1.0f};
    int shadows = 0, fog = 0;
    float shadow_texel = 1;
    Vec3 light_dir{0, -1, 0}, light{1}, ambient{0}, camera{0}, fog_colour{0};
    Vec4 fog_params{0};
  };

  std::array<std::array<GpuMesh, detail_levels>, static_cast<std::size_t>(MeshId::count)> meshes_;
  // Model meshes have one detail level, and bounds of their own: the radius of a sphere round the
  // origin holding every vertex, and the largest distance from it along each axis.
  struct ModelMesh {
    GpuMesh gpu;
    float radius = 0;
    Vec3 half{0};
    bool skinned = false;
  };
  std::deque<ModelMesh> model_meshes_;
  float radius_of(MeshId m) const;
  Vec3 half_extent_of(MeshId m) const;
  std::vector<Batch> shadow_batches_, opaque_batches_, transparent_batches_;
  // The biggest opaque boxes and planes in view: cells of the sky's grid one of them covers
  // whole are not drawn.
  struct Occluder {
    Mat4 to_mesh;
    MeshId mesh;
    float radius;
  };
  std::vector<Occluder> occluders_;
  std::vector<GLint> sky_first_;
  std::vector<GLsizei> sky_count_;
  std::vector<gl::Texture> textures_;
  std::vector<Vec2> sizes_;
  gl::Buffer instances_;
  std::size_t instance_capacity_ = 0;
  std::vector<float> instance_data_;
  // Compiled when first needed: shadows × fog × textured × two-sided × skinned, and textured × fog.
  std::array<gl::Program, 72> lit_;
  std::array<gl::Program, 4> sky_;
  gl::Program depth_, depth_skinned_, present_;
  Mat4 shadow_view_proj_{1.0f};
  // The list's joint matrices for the skinned instances, on texture unit 2 while drawing.
  gl::Buffer joint_buffer_;
  gl::Texture joint_texture_;
  std::size_t joint_capacity_ = 0;
  void bind_joints();
  gl::Sampler texture_sampler_, sky_sampler_;
  LitFrame lit_frame_;
  std::map<GLuint, std::uint64_t> lit_stamps_;
  GLuint bound_ = 0;
  std::uint64_t view_serial_ = 0;  // bumped for the main view and each inset
  bool window_has_depth_ = false;
  Vec2 drawn_size_{0};
  gl::VertexArray empty_vao_;
  Target target_;
  gl::Framebuffer shadow_fbo_;
  gl::Texture shadow_map_;
  int shadow_size_ = 0;
  QualityProfile quality_;
  int samples_ = 0;
  std::vector<int> offered_;  // sample counts of an RGBA8 renderbuffer, read once
  Stats stats_;
};

}  // namespace bw
