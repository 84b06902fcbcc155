#include "platform/window/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace bw {
namespace {

constexpr int instance_floats = 36;  // model 16, normal matrix 12 (w of the first column: unlit), colour 4, uv 4

// Every shader starts with this; the variant's #defines follow it.
constexpr const char* glsl_version = "#version 330 core\n";

const char* lit_vs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_n0;
layout(location = 8) in vec4 i_n1;
layout(location = 9) in vec4 i_n2;
layout(location = 10) in vec4 i_colour;
layout(location = 11) in vec4 i_uv;
#if SKINNED
layout(location = 12) in vec4 a_joints;
layout(location = 13) in vec4 a_weights;
// Every skinned instance's joint matrices in a row, a column a texel; an instance's first is the
// w of its normal matrix's second column.
uniform samplerBuffer u_joints;
mat4 joint(float j) {
  int at = (int(i_n1.w) + int(j)) * 4;
  return mat4(texelFetch(u_joints, at), texelFetch(u_joints, at + 1), texelFetch(u_joints, at + 2), texelFetch(u_joints, at + 3));
}
#endif
uniform mat4 u_view_proj;
uniform mat4 u_shadow;
uniform float u_shadow_texel;
uniform vec3 u_light_dir;
uniform vec3 u_camera;
out vec2 v_uv;
flat out vec4 v_colour;
flat out float v_unlit;
#if TWO_SIDED
out vec3 v_light;
#else
out vec2 v_light;
#endif
out vec3 v_eye;
out vec3 v_shadow;
void main() {
#if SKINNED
  // Per vertex, so the rasteriser's cost per pixel is unchanged.
  mat4 skin = joint(a_joints.x) * a_weights.x + joint(a_joints.y) * a_weights.y + joint(a_joints.z) * a_weights.z +
              joint(a_joints.w) * a_weights.w;
  vec4 w = i_model * (skin * vec4(a_pos, 1.0));
  vec3 n = normalize(mat3(i_n0.xyz, i_n1.xyz, i_n2.xyz) * (mat3(skin) * a_normal));
#else
  vec4 w = i_model * vec4(a_pos, 1.0);
  vec3 n = normalize(mat3(i_n0.xyz, i_n1.xyz, i_n2.xyz) * a_normal);
#endif
  float nl = dot(n, -u_light_dir);
  // Lighting per vertex: the ambient's sky-to-ground shading and the sun; on the back face too
  // where back faces show (the transparent pass).
#if TWO_SIDED
  v_light = vec3(0.8 + 0.2 * n.y, max(nl, 0.0), max(-nl, 0.0));
#else
  v_light = vec2(0.8 + 0.2 * n.y, max(nl, 0.0));
#endif
  v_uv = a_uv * i_uv.xy + i_uv.zw;
  v_colour = i_colour;
  v_unlit = i_n0.w;
  v_eye = w.xyz - u_camera;
  // u_shadow is orthographic and maps into the shadow map's texture space, so no divide is
  // needed; surfaces turned from the light need more bias.
  v_shadow = (u_shadow * w).xyz;
  v_shadow.z -= u_shadow_texel * (1.5 + 2.0 * (1.0 - abs(nl)));
  gl_Position = u_view_proj * w;
}
)";

// Variants are compiled instead of branching on uniforms: a software renderer runs both
// sides of every branch, so an unused shadow filter or fog formula costs as much as a used one.
// For the same reason the per-pixel work is kept to the texture, the shadow taps and the fog.
//   SHADOWS 0 none, 1 one tap, 2 four taps; FOG 0 none, 1 linear, 2 exponential squared;
//   TEXTURED 0 for the plain white texture; TWO_SIDED 1 where back faces are drawn.
const char* lit_fs = R"(
in vec2 v_uv;
flat in vec4 v_colour;
flat in float v_unlit;
#if TWO_SIDED
in vec3 v_light;
#else
in vec2 v_light;
#endif
in vec3 v_eye;
in vec3 v_shadow;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform vec4 u_fog;
uniform vec3 u_fog_colour;
out vec4 o_colour;
float shadow_at() {
#if SHADOWS == 1
  return texture(u_shadow_map, v_shadow);
#else
  float s = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = (vec2(i & 1, i >> 1) - 0.5) * u_shadow_texel * 1.5;
    s += texture(u_shadow_map, vec3(v_shadow.xy + o, v_shadow.z));
  }
  return s * 0.25;
#endif
}
void main() {
#if TEXTURED
  vec4 base = texture(u_texture, v_uv) * v_colour;
#else
  vec4 base = v_colour;
#endif
#if TWO_SIDED
  float ambient = gl_FrontFacing ? v_light.x : 1.6 - v_light.x;
  float d = gl_FrontFacing ? v_light.y : v_light.z;
#else
  float ambient = v_light.x;
  float d = v_light.y;
#endif
#if SHADOWS > 0
  d *= shadow_at();
#endif
  vec3 c = v_unlit > 0.5 ? base.rgb : base.rgb * (u_ambient * ambient + u_light * d);
#if FOG == 2
  float f = 1.0 - exp(-(u_fog.z * u_fog.z) * dot(v_eye, v_eye));
#elif FOG == 1
  float f = clamp((length(v_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
#endif
#if FOG > 0
  c = mix(c, u_fog_colour, f);
#endif
  o_colour = vec4(c, base.a);
}
)";

const char* depth_vs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 3) in mat4 i_model;
uniform mat4 u_view_proj;
#if SKINNED
layout(location = 8) in vec4 i_n1;
layout(location = 12) in vec4 a_joints;
layout(location = 13) in vec4 a_weights;
uniform samplerBuffer u_joints;
mat4 joint(float j) {
  int at = (int(i_n1.w) + int(j)) * 4;
  return mat4(texelFetch(u_joints, at), texelFetch(u_joints, at + 1), texelFetch(u_joints, at + 2), texelFetch(u_joints, at + 3));
}
void main() {
  mat4 skin = joint(a_joints.x) * a_weights.x + joint(a_joints.y) * a_weights.y + joint(a_joints.z) * a_weights.z +
              joint(a_joints.w) * a_weights.w;
  gl_Position = u_view_proj * i_model * (skin * vec4(a_pos, 1.0));
}
#else
void main() { gl_Position = u_view_proj * i_model * vec4(a_pos, 1.0); }
#endif
)";

const char* depth_fs = R"(
void main() {}
)";

// One triangle covering the window, copying the picture drawn at its own size.
const char* present_vs = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* present_fs = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_colour;
void main() { o_colour = vec4(texture(u_picture, v_uv).rgb, 1.0); }
)";

// At the far plane, drawn after the opaque batches: only pixels nothing covers are shaded.
// The sky changes slowly across the screen, so colours and texture coordinates are worked out
// at the corners of a coarse grid and blended across each cell.
// Variants: TEXTURED wraps the sky texture around the horizon; FOG fades the horizon.
const char* sky_vs = R"(
uniform mat4 u_inverse;
uniform ivec2 u_grid;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_tint;
uniform vec3 u_fog_colour;
out vec3 v_colour;
out vec2 v_uv;
out float v_fog;
const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
vec3 direction(vec2 p) {
  vec4 far = u_inverse * vec4(p, 1.0, 1.0);
  return normalize(far.xyz / far.w);
}
float around(vec3 dir) { return atan(dir.x, dir.z) / 6.2831853 + 0.5; }
void main() {
  int cell = gl_VertexID / 6;
  ivec2 first = ivec2(cell % u_grid.x, cell / u_grid.x);
  vec2 p = vec2(first + corners[gl_VertexID % 6]) / vec2(u_grid) * 2.0 - 1.0;
  vec3 dir = direction(p);
  float y = dir.y;
  v_colour = vec3(0.0);
  v_uv = vec2(0.0);
#if TEXTURED
  // The corners of a cell take the turn nearest its centre's, so the cell across the back of
  // the view blends over the seam (the texture repeats around) instead of back across it.
  float centre = around(direction((vec2(first) + 0.5) / vec2(u_grid) * 2.0 - 1.0));
  float u = around(dir);
  v_uv = vec2(centre + (u - centre) - round(u - centre), clamp(y * 0.5 + 0.5, 0.0, 1.0));
#else
  vec3 s = y > 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_ground, min(1.0, -y * 4.0));
  v_colour = s * u_tint;
#endif
  // Fogged scenes fade into the fog colour at the horizon, so far objects and sky meet.
  v_fog = clamp(1.0 - abs(y) * 3.0, 0.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* sky_fs = R"(
in vec3 v_colour;
in vec2 v_uv;
in float v_fog;
uniform vec3 u_tint;
uniform sampler2D u_texture;
uniform vec3 u_fog_colour;
out vec4 o_colour;
void main() {
#if TEXTURED
  vec3 c = texture(u_texture, v_uv).rgb * u_tint;
#else
  vec3 c = v_colour;
#endif
#if FOG
  c = mix(c, u_fog_colour, v_fog);
#endif
  o_colour = vec4(c, 1.0);
}
)";

std::string variant(const char* body, std::initializer_list<std::pair<const char*, int>> defines) {
  std::string s = glsl_version;
  for (const auto& [name, value] : defines) s += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
  return s + body;
}

float mesh_radius(MeshId m) {
  switch (m) {
    case MeshId::box:
      return 0.8661f;
    case MeshId::sphere:
      return 0.5f;
    case MeshId::cylinder:
      return 1.1181f;
    case MeshId::capsule:
      return 1.0f;
    case MeshId::cone:
      return 0.7072f;
    case MeshId::plane:
      return 7.0711f;
    case MeshId::quad:
      return 0.7072f;
    case MeshId::count:
      break;
  }
  return 1;
}

// The six planes of a view-projection, as (normal, distance) with inside positive.
std::array<Vec4, 6> frustum_planes(const Mat4& m) {
  const Mat4 t = glm::transpose(m);
  std::array<Vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (auto& plane : p) plane /= glm::length(Vec3(plane));
  return p;
}

bool sphere_inside(const std::array<Vec4, 6>& planes, const Vec3& c, float r) {
  for (const auto& p : planes)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

void set_colour(GLint loc, const Color& c, float scale = 1) { glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale); }

// Half the side of the square of ground the shadow map covers, and half the depth of the light's
// view, in metres.
constexpr float shadow_half = 40.0f, shadow_depth = 150.0f;

bool is_round(MeshId m) { return m == MeshId::sphere || m == MeshId::cylinder || m == MeshId::capsule || m == MeshId::cone; }

// Level 0 is the full mesh; round meshes have coarser levels whose corners are a subset of the
// finer ones', so a coarse shadow caster lies inside the surface drawn and never darkens it.
MeshData make_mesh(MeshId m, int level) {
  constexpr int segments[] = {24, 12, 8}, sphere_rings[] = {16, 8, 4}, cap_rings[] = {8, 4, 2};
  switch (m) {
    case MeshId::box:
      return make_box();
    case MeshId::sphere:
      return make_sphere(segments[level], sphere_rings[level]);
    case MeshId::cylinder:
      return make_cylinder(segments[level]);
    case MeshId::capsule:
      return make_capsule(segments[level], cap_rings[level]);
    case MeshId::cone:
      return make_cone(segments[level]);
    case MeshId::plane:
      return make_plane();
    case MeshId::quad:
    case MeshId::count:
      break;
  }
  return make_quad();
}

// The coarsest level whose outline stays within about a pixel of the round one, for a round
// part `radius` pixels (or shadow texels) across.
int detail_for(float radius) { return radius >= 29 ? 0 : radius >= 13 ? 1 : 2; }

// Which face of a unit box or of the plane a ray from outside meets first (0 to 5, the plane's
// upper side 6), and how far along `dir` (in world units when it is); -1 when it misses or
// meets it within `margin` of an edge, so a cell of the screen whose corners all meet one face
// lies wholly on that face.
int face_hit(MeshId mesh, const Mat4& to_mesh, const Vec3& origin, const Vec3& dir, float& t) {
  const Vec3 o(to_mesh * Vec4(origin, 1)), d(to_mesh * Vec4(dir, 0));
  if (mesh == MeshId::plane) {
    constexpr float half = 5.0f * 0.998f;
    if (o.y <= 0 || d.y >= 0) return -1;
    t = -o.y / d.y;
    const Vec3 hit = o + d * t;
    return std::abs(hit.x) < half && std::abs(hit.z) < half ? 6 : -1;
  }
  constexpr float half = 0.5f;
  float enter = -1e30f, leave = 1e30f;
  int face = -1;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (std::abs(o[a]) >= half) return -1;
      continue;
    }
    float t0 = (-half - o[a]) / d[a], t1 = (half - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = a * 2 + (d[a] < 0 ? 0 : 1);
    }
    leave = std::min(leave, t1);
  }
  if (face < 0 || enter <= 0 || enter > leave) return -1;
  const Vec3 hit = o + d * enter;
  for (int a = 0; a < 3; ++a)
    if (a != face / 2 && std::abs(hit[a]) > half * 0.998f) return -1;
  t = enter;
  return face;
}

// Half the size of a unit mesh along its own axes.
Vec3 half_extent(MeshId m) {
  switch (m) {
    case MeshId::cylinder:
    case MeshId::capsule:
      return {0.5f, 1, 0.5f};
    case MeshId::plane:
      return {5, 0, 5};
    case MeshId::quad:
      return {0.5f, 0.5f, 0};
    default:
      return Vec3(0.5f);
  }
}

// How far above and below its centre a mesh of half extent `e` drawn with `model` reaches.
float vertical_reach(const DrawItem& d, const Vec3& e) {
  return std::abs(d.model[0].y) * e.x + std::abs(d.model[1].y) * e.y + std::abs(d.model[2].y) * e.z;
}

// Radius of the round part of a unit mesh drawn with these axis scales.
float round_radius(MeshId m, const Vec3& scale) {
  if (m == MeshId::sphere) return 0.5f * std::max({scale.x, scale.y, scale.z});
  return 0.5f * std::max(scale.x, scale.z);
}

}  // namespace

QualityProfile quality_profile(int level) {
  // Six steps, 0 to 5; the menu offers 1, 3 and 5.
  switch (std::clamp(level, 0, 5)) {
    case 0:
      return {0.5f, 0, false, false, 0};
    case 1:
      return {0.75f, 0, false, true, 0};
    case 2:
      // Full size with a smaller shadow map: a picture scaled up from 0.85 costs the software
      // renderer as much as the full one, the copy to the window making up what it saves.
      return {1.0f, 512, false, true, 0};
    case 3:
      return {1.0f, 1024, false, true, 0};
    case 4:
      return {1.0f, 2048, false, true, 2, true};
    default:
      return {1.0f, 2048, true, true, 4, true};
  }
}

SceneRenderer::SceneRenderer() {
  depth_.reset(gl::program("shadow", variant(depth_vs, {{"SKINNED", 0}}).c_str(), variant(depth_fs, {}).c_str()));
  depth_skinned_.reset(gl::program("skinned shadow", variant(depth_vs, {{"SKINNED", 1}}).c_str(), variant(depth_fs, {}).c_str()));
  glUseProgram(depth_skinned_.get());
  glUniform1i(glGetUniformLocation(depth_skinned_.get(), "u_joints"), 2);
  present_.reset(gl::program("present", variant(present_vs, {}).c_str(), variant(present_fs, {}).c_str()));
  glUseProgram(present_.get());
  glUniform1i(glGetUniformLocation(present_.get(), "u_picture"), 0);
  glUseProgram(0);
  // Where the window has its own depth buffer an unscaled, single-sampled frame needs no
  // framebuffer of its own, and no copy to the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint type = GL_NONE, bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
  window_has_depth_ = bits >= 16;
  empty_vao_ = gl::make_vertex_array();
  instances_ = gl::make_buffer();
  for (std::size_t m = 0; m < meshes_.size(); ++m)
    for (int level = 0; level < (is_round(static_cast<MeshId>(m)) ? detail_levels : 1); ++level)
      upload_mesh(meshes_[m][static_cast<std::size_t>(level)], make_mesh(static_cast<MeshId>(m), level));
  // The sky texture runs once around the horizon: it repeats across the seam behind the view.
  sky_sampler_ = gl::make_sampler();
  glSamplerParameteri(sky_sampler_.get(), GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sky_sampler_.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Spread around the whole horizon, the sky texture is always magnified: no smaller sizes.
  glSamplerParameteri(sky_sampler_.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sky_sampler_.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  Picture white(1, 1);
  add_texture(white);
}

SceneRenderer::~SceneRenderer() = default;

GLuint SceneRenderer::lit_program(int shadows, int fog, bool textured, bool two_sided, bool skinned) {
  const std::size_t index = static_cast<std::size_t>(
      (((shadows * 3 + fog) * 2 + (textured ? 1 : 0)) * 2 + (two_sided ? 1 : 0)) * 2 + (skinned ? 1 : 0));
  gl::Program& p = lit_[index];
  if (!p) {
    const int sides = two_sided ? 1 : 0;
    const auto vs = variant(lit_vs, {{"TWO_SIDED", sides}, {"SKINNED", skinned ? 1 : 0}});
    const auto fs = variant(lit_fs, {{"SHADOWS", shadows}, {"FOG", fog}, {"TEXTURED", textured ? 1 : 0}, {"TWO_SIDED", sides}});
    p.reset(gl::program("scene", vs.c_str(), fs.c_str()));
    glUseProgram(p.get());
    glUniform1i(glGetUniformLocation(p.get(), "u_texture"), 0);
    glUniform1i(glGetUniformLocation(p.get(), "u_shadow_map"), 1);
    if (skinned) glUniform1i(glGetUniformLocation(p.get(), "u_joints"), 2);
  }
  return p.get();
}

GLuint SceneRenderer::sky_program(bool textured, bool fog) {
  gl::Program& p = sky_[(textured ? 2 : 0) + (fog ? 1 : 0)];
  if (!p) {
    const auto fs = variant(sky_fs, {{"TEXTURED", textured ? 1 : 0}, {"FOG", fog ? 1 : 0}});
    p.reset(gl::program("sky", variant(sky_vs, {}).c_str(), fs.c_str()));
    glUseProgram(p.get());
    glUniform1i(glGetUniformLocation(p.get(), "u_texture"), 0);
  }
  return p.get();
}

// Batches switch between the textured and untextured variants; each gets the view's values
// the first time it is used in the view.
void SceneRenderer::use_lit(bool textured, bool two_sided, bool skinned) {
  const LitFrame& f = lit_frame_;
  const GLuint p = lit_program(f.shadows, f.fog, textured, two_sided, skinned);
  if (p == bound_) return;
  glUseProgram(p);
  bound_ = p;
  auto& stamp = lit_stamps_[p];
  if (stamp == view_serial_) return;
  stamp = view_serial_;
  glUniformMatrix4fv(glGetUniformLocation(p, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(f.view_proj));
  glUniformMatrix4fv(glGetUniformLocation(p, "u_shadow"), 1, GL_FALSE, glm::value_ptr(f.shadow));
  glUniform1f(glGetUniformLocation(p, "u_shadow_texel"), f.shadow_texel);
  glUniform3f(glGetUniformLocation(p, "u_light_dir"), f.light_dir.x, f.light_dir.y, f.light_dir.z);
  glUniform3f(glGetUniformLocation(p, "u_light"), f.light.x, f.light.y, f.light.z);
  glUniform3f(glGetUniformLocation(p, "u_ambient"), f.ambient.x, f.ambient.y, f.ambient.z);
  glUniform3f(glGetUniformLocation(p, "u_camera"), f.camera.x, f.camera.y, f.camera.z);
  glUniform4f(glGetUniformLocation(p, "u_fog"), f.fog_params.x, f.fog_params.y, f.fog_params.z, f.fog_params.w);
  glUniform3f(glGetUniformLocation(p, "u_fog_colour"), f.fog_colour.x, f.fog_colour.y, f.fog_colour.z);
}

MeshId SceneRenderer::add_mesh(const MeshData& data, const std::vector<VertexSkin>* skin) {
  ModelMesh& m = model_meshes_.emplace_back();
  upload_mesh(m.gpu, data);
  for (const Vertex& v : data.vertices) {
    m.radius = std::max(m.radius, glm::length(v.position));
    m.half = glm::max(m.half, glm::abs(v.position));
  }
  if (skin != nullptr && skin->size() == data.vertices.size()) {
    // Joints and weights beside the vertices; a pose reaches somewhat beyond the bind pose's
    // bounds (an arm raised, a body lying down), which culling allows for.
    m.gpu.skin = gl::make_buffer();
    glBindVertexArray(m.gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m.gpu.skin.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin->size() * sizeof(VertexSkin)), skin->data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(VertexSkin),
                          reinterpret_cast<void*>(offsetof(VertexSkin, joints)));
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(VertexSkin), reinterpret_cast<void*>(offsetof(VertexSkin, weights)));
    glBindVertexArray(0);
    m.radius *= 1.5f;
    m.half = Vec3(std::max({m.half.x, m.half.y, m.half.z}) * 1.5f);
    m.skinned = true;
  }
  return static_cast<MeshId>(static_cast<std::size_t>(MeshId::count) + model_meshes_.size() - 1);
}

float SceneRenderer::radius_of(MeshId m) const {
  return is_model_mesh(m) ? model_meshes_[static_cast<std::size_t>(m) - static_cast<std::size_t>(MeshId::count)].radius
                          : mesh_radius(m);
}

Vec3 SceneRenderer::half_extent_of(MeshId m) const {
  return is_model_mesh(m) ? model_meshes_[static_cast<std::size_t>(m) - static_cast<std::size_t>(MeshId::count)].half
                          : half_extent(m);
}

void SceneRenderer::upload_mesh(GpuMesh& m, const MeshData& data) {
  m.vao = gl::make_vertex_array();
  m.vertices = gl::make_buffer();
  m.indices = gl::make_buffer();
  glBindVertexArray(m.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // Per-instance attributes come from the shared instance buffer; their offsets are set per batch.
  for (GLuint a = 3; a <= 11; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  m.index_count = static_cast<GLsizei>(data.indices.size());
  m.triangles = static_cast<int>(data.triangle_count());
}

std::uint32_t SceneRenderer::add_texture(const Picture& image, bool repeat) {
  gl::Texture t = gl::make_texture();
  glBindTexture(GL_TEXTURE_2D, t.get());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, quality_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  textures_.push_back(std::move(t));
  sizes_.emplace_back(image.width, image.height);
  const auto index = static_cast<std::uint32_t>(textures_.size() - 1);
  update_texture(index, image);
  return index;
}

void SceneRenderer::set_quality(const QualityProfile& q) {
  // Blending two texture sizes doubles the lookups; a software renderer feels that on every
  // pixel, so only the top levels pay for it.
  if (q.trilinear != quality_.trilinear)
    for (std::size_t i = 1; i < textures_.size(); ++i) {
      glBindTexture(GL_TEXTURE_2D, textures_[i].get());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, q.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    }
  quality_ = q;
}

void SceneRenderer::update_texture(std::uint32_t index, const Picture& image) {
  glBindTexture(GL_TEXTURE_2D, textures_.at(index).get());
  sizes_.at(index) = Vec2(image.width, image.height);
  // GL's first row is v = 0, the bottom of a mesh's texture space; an Picture starts at the top.
  Picture flipped = image;
  flipped.flip_vertically();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
}

int SceneRenderer::offered_samples(int samples) {
  if (samples <= 0) return 0;
  if (offered_.empty()) {
    GLint count = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &count);
    offered_.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (count > 0) glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, count, offered_.data());
    if (offered_.empty()) offered_.push_back(0);
  }
  int best = 0;
  for (int n : offered_)
    if (n >= samples && (best == 0 || n < best)) best = n;
  return best > 0 ? best : samples;
}

void SceneRenderer::ensure_target(int width, int height) {
  const int samples = samples_;
  if (target_.fbo && target_.width == width && target_.height == height && target_.samples == samples) return;
  target_ = Target{};
  target_.width = width;
  target_.height = height;
  target_.samples = samples;
  GLuint ids[2];
  glGenFramebuffers(1, ids);
  target_.fbo.reset(ids[0]);
  glGenRenderbuffers(2, ids);
  target_.colour.reset(ids[0]);
  target_.depth.reset(ids[1]);
  glBindRenderbuffer(GL_RENDERBUFFER, target_.depth.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  // The picture ends in a texture (drawn into, or resolved into when multisampled), which a
  // plain textured triangle copies to the window.
  target_.resolve_colour = gl::make_texture();
  glBindTexture(GL_TEXTURE_2D, target_.resolve_colour.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth.get());
  if (samples > 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, target_.colour.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.colour.get());
    // A multisampled picture is resolved at its own size before it is scaled to the window.
    glGenFramebuffers(1, ids);
    target_.resolve_fbo.reset(ids[0]);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.resolve_fbo.get());
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.resolve_colour.get(), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::ensure_shadow_map(int size) {
  if (size == shadow_size_) return;
  shadow_size_ = size;
  shadow_fbo_.reset();
  shadow_map_.reset();
  if (size == 0) return;
  shadow_map_ = gl::make_texture();
  glBindTexture(GL_TEXTURE_2D, shadow_map_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  shadow_fbo_.reset(id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_.get(), 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Mat4 SceneRenderer::shadow_matrix(const FrameSettings& frame) const {
  // A square of ground in front of the camera; snapped to whole texels so shadows stay still
  // while the camera moves.
  Vec3 forward = frame.camera_forward;
  forward.y = 0;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
  constexpr float half = shadow_half, depth = shadow_depth;
  const Vec3 centre = frame.camera_position + forward * (half * 0.6f);
  const Vec3 dir = glm::normalize(frame.light_direction);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAt(Vec3(0), dir, up);
  Vec4 c = view * Vec4(centre, 1);
  const float texel = 2 * half / static_cast<float>(std::max(shadow_size_, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const Mat4 proj = glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - depth, -c.z + depth);
  return proj * view;
}

void SceneRenderer::prepare(const DrawList& list, const FrameSettings& frame, const Mat4& view_proj, const Mat4& shadow,
                            int height) {
  // Keep what the camera sees for the main pass and, with shadows on, what can throw a shadow
  // into view for the shadow pass; each at the detail its size on screen or in the map needs.
  struct Entry {
    std::uint64_t key;  // batch: transparency, mesh, detail, texture
    float order;
    std::uint32_t item;
  };
  std::vector<Entry> main, casters;
  occluders_.clear();
  // The two lowest points of what the camera sees, and whose is the lowest.
  float low = 1e30f, second_low = 1e30f;
  std::uint32_t lowest_item = 0;
  const auto camera_planes = frustum_planes(view_proj);
  const auto shadow_planes = frustum_planes(shadow);
  // Pixels per metre at one metre from the camera, and shadow texels per metre.
  const float pixels = std::abs(frame.projection[1][1]) * 0.5f * static_cast<float>(height);
  const float texels = shadow_size_ > 0 ? static_cast<float>(shadow_size_) / (2 * shadow_half) : 0;
  auto key = [](bool transparent, MeshId mesh, int detail, std::uint32_t texture) {
    return (static_cast<std::uint64_t>(transparent) << 60) | (static_cast<std::uint64_t>(mesh) << 40) |
           (static_cast<std::uint64_t>(detail) << 32) | texture;
  };
  for (std::uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& d = list.items[i];
    const Vec3 centre(d.model[3]);
    const Vec3 scale(glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])), glm::length(Vec3(d.model[2])));
    const float r = radius_of(d.mesh) * std::max({scale.x, scale.y, scale.z});
    const bool round = is_round(d.mesh);
    if (sphere_inside(camera_planes, centre, r)) {
      const float distance = glm::length(centre - frame.camera_position);
      const float bottom = d.model[3].y - vertical_reach(d, half_extent_of(d.mesh));
      if (bottom < low) {
        second_low = low;
        low = bottom;
        lowest_item = i;
      } else {
        second_low = std::min(second_low, bottom);
      }
      if (!d.transparent && (d.mesh == MeshId::box || d.mesh == MeshId::plane) && r > 5 &&
          glm::determinant(glm::mat3(d.model)) > 0)
        occluders_.push_back({glm::inverse(d.model), d.mesh, r});
      const int detail = round ? detail_for(round_radius(d.mesh, scale) * pixels / std::max(distance, 0.01f)) : 0;
      // Opaque batches go near to far, each by its nearest far edge, so the depth test turns
      // away hidden pixels before they are shaded; things reaching far off (the ground) go last.
      // Transparent ones keep the order they came in.
      main.push_back({key(d.transparent, d.mesh, detail, d.texture), d.transparent ? static_cast<float>(i) : distance + r, i});
    }
    if (texels > 0 && d.casts_shadow && !d.transparent && sphere_inside(shadow_planes, centre, r)) {
      const int detail = round ? detail_for(round_radius(d.mesh, scale) * texels) : 0;
      casters.push_back({key(false, d.mesh, detail, 0), 0, i});
    }
  }
  // With the light from above, a shadow falls lower than what throws it, and the depth bias
  // keeps it off anything less than a bias below: a caster whose top is within half that of the
  // lowest thing in view (the ground, the roads and pavements lying on it) darkens nothing seen,
  // and is left out of the map, where the ground alone would fill every texel. The meshes are
  // convex, so none shades itself.
  const Vec3 light = glm::normalize(frame.light_direction);
  if (texels > 0 && light.y < 0) {
    const float reach = 0.5f * 1.5f * (2 * shadow_depth / static_cast<float>(shadow_size_)) * -light.y;
    std::erase_if(casters, [&](const Entry& e) {
      const DrawItem& d = list.items[e.item];
      return (e.item == lowest_item ? second_low : low) >= d.model[3].y + vertical_reach(d, half_extent_of(d.mesh)) - reach;
    });
  }
  // A few big ones (the ground, the roads) cover most of what the sky would test.
  constexpr std::size_t most_occluders = 8;
  std::sort(occluders_.begin(), occluders_.end(), [](const Occluder& a, const Occluder& b) { return a.radius > b.radius; });
  if (occluders_.size() > most_occluders) occluders_.resize(most_occluders);
  auto by_key = [](const Entry& a, const Entry& b) {
    return a.key != b.key ? a.key < b.key : a.order != b.order ? a.order < b.order : a.item < b.item;
  };
  std::sort(main.begin(), main.end(), by_key);
  std::sort(casters.begin(), casters.end(), by_key);

  // Runs of one key, in the main pass ordered by their nearest member.
  struct Run {
    std::size_t first, count;
  };
  auto runs = [](const std::vector<Entry>& entries) {
    std::vector<Run> out;
    for (std::size_t i = 0; i < entries.size();) {
      std::size_t j = i + 1;
      while (j < entries.size() && entries[j].key == entries[i].key) ++j;
      out.push_back({i, j - i});
      i = j;
    }
    return out;
  };
  std::vector<Run> main_runs = runs(main);
  std::stable_sort(main_runs.begin(), main_runs.end(), [&](const Run& a, const Run& b) {
    const Entry &ea = main[a.first], &eb = main[b.first];
    const bool ta = (ea.key >> 60) != 0, tb = (eb.key >> 60) != 0;
    if (ta != tb) return tb;
    return !ta && ea.order < eb.order;
  });

  instance_data_.resize((main.size() + casters.size()) * instance_floats);
  std::size_t written = 0;
  auto write = [&](const DrawItem& d) {
    float* out = instance_data_.data() + written * instance_floats;
    ++written;
    const float* m = glm::value_ptr(d.model);
    std::copy(m, m + 16, out);
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(d.model)));
    for (int c = 0; c < 3; ++c) {
      out[16 + c * 4 + 0] = n[c].x;
      out[16 + c * 4 + 1] = n[c].y;
      out[16 + c * 4 + 2] = n[c].z;
      out[16 + c * 4 + 3] = 0;
    }
    out[19] = d.unlit ? 1.0f : 0.0f;
    out[23] = static_cast<float>(d.joints_first);  // a skinned instance's first joint
    out[28] = d.colour.r;
    out[29] = d.colour.g;
    out[30] = d.colour.b;
    out[31] = d.colour.a;
    out[32] = d.uv.x;
    out[33] = d.uv.y;
    out[34] = d.uv.z;
    out[35] = d.uv.w;
  };
  auto emit = [&](const std::vector<Entry>& entries, const Run& run, std::vector<Batch>& into) {
    const DrawItem& first = list.items[entries[run.first].item];
    into.push_back({first.mesh, static_cast<int>((entries[run.first].key >> 32) & 0xff), first.texture, written, run.count});
    for (std::size_t k = run.first; k < run.first + run.count; ++k) write(list.items[entries[k].item]);
  };
  opaque_batches_.clear();
  transparent_batches_.clear();
  shadow_batches_.clear();
  for (const Run& run : main_runs) emit(main, run, (main[run.first].key >> 60) != 0 ? transparent_batches_ : opaque_batches_);
  for (const Run& run : runs(casters)) emit(casters, run, shadow_batches_);

  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const std::size_t bytes = instance_data_.size() * sizeof(float);
  if (bytes > instance_capacity_) instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
  // Orphan last frame's storage so the driver need not wait for it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instance_data_.data());

  // The poses of the skinned instances, read by the skinning programs as a buffer texture.
  if (!list.joints.empty()) {
    if (!joint_buffer_) {
      joint_buffer_ = gl::make_buffer();
      joint_texture_ = gl::make_texture();
    }
    glBindBuffer(GL_TEXTURE_BUFFER, joint_buffer_.get());
    const std::size_t joint_bytes = list.joints.size() * sizeof(Mat4);
    if (joint_bytes > joint_capacity_) joint_capacity_ = std::max(joint_bytes, joint_capacity_ * 2);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(joint_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(joint_bytes), glm::value_ptr(list.joints.front()));
    glBindTexture(GL_TEXTURE_BUFFER, joint_texture_.get());
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, joint_buffer_.get());
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
  }
}

void SceneRenderer::draw_batch(const Batch& b, bool shadow_pass, bool transparent) {
  const GpuMesh& m = is_model_mesh(b.mesh)
                         ? model_meshes_[static_cast<std::size_t>(b.mesh) - static_cast<std::size_t>(MeshId::count)].gpu
                         : meshes_[static_cast<std::size_t>(b.mesh)][static_cast<std::size_t>(b.detail)];
  glBindVertexArray(m.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const std::size_t base = b.first * instance_floats * sizeof(float);
  constexpr GLsizei stride = instance_floats * sizeof(float);
  for (GLuint a = 0; a < 9; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
  const bool skinned =
      is_model_mesh(b.mesh) && model_meshes_[static_cast<std::size_t>(b.mesh) - static_cast<std::size_t>(MeshId::count)].skinned;
  if (shadow_pass) {
    // Closed meshes need only their faces towards the light in the map; a plane or a quad
    // throws its shadow from either side.
    if (b.mesh == MeshId::plane || b.mesh == MeshId::quad)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    const GLuint p = skinned ? depth_skinned_.get() : depth_.get();
    if (p != bound_) {
      glUseProgram(p);
      bound_ = p;
      glUniformMatrix4fv(glGetUniformLocation(p, "u_view_proj"), 1, GL_FALSE, glm::value_ptr(shadow_view_proj_));
    }
  } else {
    // Back faces are culled in the opaque pass.
    use_lit(b.texture != 0, transparent, skinned);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.at(b.texture).get());
  }

  const auto count = static_cast<GLsizei>(b.count);
  glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, count);
  ++stats_.draw_calls;
  if (!shadow_pass) {
    stats_.instances += count;
    stats_.triangles += m.triangles * count;
  }
}

void SceneRenderer::bind_joints() {
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_BUFFER, joint_texture_ ? joint_texture_.get() : 0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::draw_sky(const FrameSettings& frame) {
  const bool fog = frame.fog.enabled && quality_.fog;
  const bool textured = frame.sky.texture != 0 && frame.sky.texture < textures_.size();
  const GLuint p = sky_program(textured, fog);
  glUseProgram(p);
  bound_ = p;
  Mat4 rotation_only = frame.view;
  rotation_only[3] = Vec4(0, 0, 0, 1);
  const Mat4 inverse = glm::inverse(frame.projection * rotation_only);
  glUniformMatrix4fv(glGetUniformLocation(p, "u_inverse"), 1, GL_FALSE, glm::value_ptr(inverse));
  set_colour(glGetUniformLocation(p, "u_top"), frame.sky.top);
  set_colour(glGetUniformLocation(p, "u_horizon"), frame.sky.horizon);
  set_colour(glGetUniformLocation(p, "u_ground"), frame.sky.ground);
  set_colour(glGetUniformLocation(p, "u_tint"), frame.sky.tint);
  set_colour(glGetUniformLocation(p, "u_fog_colour"), frame.fog.colour);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.at(textured ? frame.sky.texture : 0).get());
  if (textured) glBindSampler(0, sky_sampler_.get());
  // Cells of about 40 pixels keep the blended gradient within a shade of the exact one; the
  // texture stays within a fraction of a texel of where it wraps with cells twice that size,
  // and each cell's edges cost the software renderer extra work.
  const int columns = textured ? 16 : 32, rows = textured ? 9 : 18;
  glUniform2i(glGetUniformLocation(p, "u_grid"), columns, rows);

  // Cells a single opaque face covers from corner to corner are left out: the depth test would
  // turn each of their pixels away, and to a software renderer that is still work.
  std::vector<int> faces(static_cast<std::size_t>((columns + 1) * (rows + 1)), -1);
  const Vec3 forward = glm::normalize(frame.camera_forward);
  for (int j = 0; j <= rows && !occluders_.empty(); ++j)
    for (int i = 0; i <= columns; ++i) {
      const Vec4 far = inverse * Vec4(static_cast<float>(i) / static_cast<float>(columns) * 2 - 1,
                                      static_cast<float>(j) / static_cast<float>(rows) * 2 - 1, 1, 1);
      const Vec3 dir = glm::normalize(Vec3(far) / far.w);
      for (std::size_t k = 0; k < occluders_.size(); ++k) {
        float t = 0;
        const int face = face_hit(occluders_[k].mesh, occluders_[k].to_mesh, frame.camera_position, dir, t);
        // Clipped by the near or the far plane, the face leaves a gap.
        const float depth = t * glm::dot(dir, forward);
        if (face < 0 || depth < frame.near_plane * 1.01f || depth > frame.far_plane * 0.99f) continue;
        faces[static_cast<std::size_t>(j * (columns + 1) + i)] = static_cast<int>(k) * 8 + face;
        break;
      }
    }
  sky_first_.clear();
  sky_count_.clear();
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      auto at = [&](int x, int y) { return faces[static_cast<std::size_t>(y * (columns + 1) + x)]; };
      const int f = at(i, j);
      if (f >= 0 && at(i + 1, j) == f && at(i, j + 1) == f && at(i + 1, j + 1) == f) continue;
      const GLint first = (j * columns + i) * 6;
      if (!sky_first_.empty() && sky_first_.back() + sky_count_.back() == first)
        sky_count_.back() += 6;
      else {
        sky_first_.push_back(first);
        sky_count_.push_back(6);
      }
    }
  glBindVertexArray(empty_vao_.get());
  // Depth test on: the sky shows only where the cleared depth is left.
  glDepthMask(GL_FALSE);
  if (!sky_first_.empty())
    glMultiDrawArrays(GL_TRIANGLES, sky_first_.data(), sky_count_.data(), static_cast<GLsizei>(sky_first_.size()));
  glDepthMask(GL_TRUE);
  glBindSampler(0, 0);
  ++stats_.draw_calls;
}

void SceneRenderer::draw_view(const FrameSettings& frame, const Mat4& view_proj, const Mat4& shadow, bool shadows) {
  // The programs' uniforms belong to the view drawn before.
  bound_ = 0;
  ++view_serial_;
  LitFrame& lf = lit_frame_;
  lf.view_proj = view_proj;
  // Into the shadow map's texture space: [-1, 1] to [0, 1].
  lf.shadow = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f)) * shadow;
  lf.shadows = !shadows ? 0 : quality_.soft_shadows ? 2 : 1;
  lf.shadow_texel = 1.0f / static_cast<float>(std::max(shadow_size_, 1));
  lf.light_dir = glm::normalize(frame.light_direction);
  lf.light = Vec3(frame.light_colour.r, frame.light_colour.g, frame.light_colour.b) * frame.light_intensity;
  lf.ambient = Vec3(frame.ambient.r, frame.ambient.g, frame.ambient.b);
  lf.camera = frame.camera_position;
  const bool fog = frame.fog.enabled && quality_.fog;
  lf.fog = !fog ? 0 : frame.fog.density > 0 ? 2 : 1;
  lf.fog_params = Vec4(frame.fog.start, frame.fog.end, frame.fog.density, fog ? 1.0f : 0.0f);
  lf.fog_colour = Vec3(frame.fog.colour.r, frame.fog.colour.g, frame.fog.colour.b);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_map_.get() : 0);
  bind_joints();

  // The view matrix mirrors z (the world is left-handed, GL's eye space right-handed), which
  // turns outward faces clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (const Batch& b : opaque_batches_) draw_batch(b, false);
  glDisable(GL_CULL_FACE);
  if (frame.draw_sky) draw_sky(frame);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Batch& b : transparent_batches_) draw_batch(b, false, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::draw(const DrawList& list, const FrameSettings& frame, int width, int height,
                         const std::vector<Inset>& insets) {
  stats_ = {};
  bound_ = 0;
  const int w = std::max(1, static_cast<int>(std::lround(width * quality_.resolution_scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * quality_.resolution_scale)));
  drawn_size_ = Vec2(w, h);
  const bool direct = window_has_depth_ && samples_ == 0 && w == width && h == height;
  if (direct)
    target_ = Target{};
  else
    ensure_target(w, h);
  ensure_shadow_map(quality_.shadow_map_size);

  const Mat4 view_proj = frame.projection * frame.view;
  const Mat4 shadow = shadow_size_ > 0 ? shadow_matrix(frame) : Mat4(1.0f);
  prepare(list, frame, view_proj, shadow, h);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  if (shadow_size_ > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_.get());
    glViewport(0, 0, shadow_size_, shadow_size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The light's view is not mirrored: outward faces are counter-clockwise.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_view_proj_ = shadow;
    bound_ = 0;
    bind_joints();
    for (const Batch& b : shadow_batches_) draw_batch(b, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : target_.fbo.get());
  glViewport(0, 0, w, h);
  glClearColor(frame.clear_colour.r, frame.clear_colour.g, frame.clear_colour.b, 1);
  // The sky covers whatever the opaque batches leave, so the colour needs no clearing then.
  glClear(frame.draw_sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  draw_view(frame, view_proj, shadow, shadow_size_ > 0);

  // Insets share the picture's buffers: each clears and draws only its own rectangle.
  for (const Inset& in : insets) {
    const int x = static_cast<int>(std::lround(in.viewport.x * w)), y = static_cast<int>(std::lround(in.viewport.y * h));
    const int iw = std::max(1, static_cast<int>(std::lround(in.viewport.z * w)));
    const int ih = std::max(1, static_cast<int>(std::lround(in.viewport.w * h)));
    const Mat4 inset_view_proj = in.frame.projection * in.frame.view;
    prepare(in.list, in.frame, inset_view_proj, Mat4(1.0f), ih);
    glViewport(x, y, iw, ih);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, iw, ih);
    glClearColor(in.frame.clear_colour.r, in.frame.clear_colour.g, in.frame.clear_colour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view(in.frame, inset_view_proj, Mat4(1.0f), false);
    glDisable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, w, h);

  if (direct) {
    glBindVertexArray(0);
    return;
  }
  if (target_.samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolve_fbo.get());
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // A textured triangle over the window, not a blit: the software renderer's scaling blit costs
  // about as much as shading the scene.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(present_.get());
  bound_ = present_.get();
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, target_.resolve_colour.get());
  glBindVertexArray(empty_vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glViewport(0, 0, width, height);
}

}  // namespace bw
