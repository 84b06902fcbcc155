/*
 * Turns a world into the DrawList and FrameSettings that show it through one camera. Both public
 * entry points end in collect_view, which resets the two outputs, then fills in settings, camera
 * matrices and light, and last one draw item per visible shape or model part. collect first
 * advances the poser, whose adjustments feed every model matrix; collect_through reads the poser
 * as it stands, so it belongs after collect in a frame. Model meshes and textures are uploaded
 * when first met and found again by address.
 */
#include "platform/window/scene_view.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

MeshId mesh_id(MeshShape s) {
  switch (s) {
    case MeshShape::box:
      return MeshId::box;
    case MeshShape::sphere:
      return MeshId::sphere;
    case MeshShape::cylinder:
      return MeshId::cylinder;
    case MeshShape::capsule:
      return MeshId::capsule;
    case MeshShape::cone:
      return MeshId::cone;
    case MeshShape::plane:
      return MeshId::plane;
    case MeshShape::quad:
      return MeshId::quad;
  }
  // Reached only by a value outside the cases above, which is then drawn as a box.
  return MeshId::box;
}

// The built-in meshes' own extent; a renderer's size is the extent it is drawn at. A model is
// drawn at its modelled size times the renderer's size.
Vec3 native_extent(const MeshRenderer& r) {
  // A renderer without a shape counts as a box, so its size acts directly as a scale. A plane of
  // size (20, 1, 20) is scaled by (2, 1, 2), and a cylinder of size (1, 2, 1) is left as built.
  switch (r.shape().value_or(MeshShape::box)) {
    case MeshShape::cylinder:
    case MeshShape::capsule:
      return {1, 2, 1};
    case MeshShape::plane:
      return {10, 1, 10};
    case MeshShape::quad:
      return {1, 1, 1};
    default:
      return {1, 1, 1};
  }
}

// Rows right, up and back: the world is left-handed (z forward), GL's eye space right-handed.
Mat4 view_matrix(const Vec3& position, const Quat& rotation) {
  // The matrix is indexed column first, so r, u and -f fill its rows. Negating forward makes it a
  // mirroring matrix, which reverses the winding of triangles as seen on screen.
  const Vec3 r = rotation * Vec3(1, 0, 0), u = rotation * Vec3(0, 1, 0), f = rotation * Vec3(0, 0, 1);
  Mat4 v(1.0f);
  v[0][0] = r.x;
  v[1][0] = r.y;
  v[2][0] = r.z;
  v[0][1] = u.x;
  v[1][1] = u.y;
  v[2][1] = u.z;
  v[0][2] = -f.x;
  v[1][2] = -f.y;
  v[2][2] = -f.z;
  // The position goes through the same rows and is negated; the third term is positive because its
  // row is already -f. From (0, 0, -5) without rotation, the world's origin lands at z = -5, in
  // front of GL's eye.
  v[3][0] = -glm::dot(r, position);
  v[3][1] = -glm::dot(u, position);
  v[3][2] = glm::dot(f, position);
  return v;
}

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Climbs from the object to its root, putting each parent on the left, so a vertex meets its own
// object's matrix first. An adjustment sits right of the local matrix: it acts in that object's
// own space and its children inherit it. The size scale is applied outside the loop, so it never
// reaches children.
Mat4 SceneView::model_matrix(const MeshRenderer& r) const {
  Mat4 m(1.0f);
  for (const Object* o = r.object(); o != nullptr; o = o->parent()) {
    const Mat4* adj = poser_.adjustment(o);
    m = (adj != nullptr ? o->local_matrix() * *adj : o->local_matrix()) * m;
  }
  return m * glm::scale(Mat4(1.0f), r.size / native_extent(r));
}

// The first active directional light in the registry's order wins; without one the frame keeps its
// default light.
void SceneView::collect_lights(World& w, FrameSettings& frame) {
  const RenderRegistry* reg = w.facility<RenderRegistry>();
  if (reg == nullptr) return;
  for (const Light* l : reg->lights()) {
    if (!l->active_and_enabled() || l->type != LightType::directional) continue;
    frame.light_direction = l->object()->forward();
    frame.light_colour = l->color;
    frame.light_intensity = l->intensity;
    return;
  }
}

void SceneView::collect_settings(World& w, const Camera* camera, FrameSettings& frame) {
  const RenderSettings* rs = w.facility<RenderSettings>();
  MaterialLibrary* materials = w.facility<MaterialLibrary>();
  const TextureLibrary* library = w.facility<TextureLibrary>();
  if (rs != nullptr) {
    frame.ambient = rs->ambient_color;
    frame.fog.enabled = rs->fog;
    frame.fog.colour = rs->fog_color;
    frame.fog.density = rs->fog_density;
    if (materials != nullptr && !rs->sky_material().empty()) {
      const Material& sky = materials->get(rs->sky_material());
      // The sky material's colour tints the dome; its texture wraps round the horizon.
      frame.sky.top = sky.color;
      // Goes 55% of the way to white: a channel of 0.2 becomes 0.2 + 0.8 × 0.55 = 0.64.
      frame.sky.horizon = mix(sky.color, Color{1, 1, 1, 1}, 0.55f);
      frame.sky.texture = textures_.get(sky.main_texture, library);
      // Without a texture the tint stays white, as top and horizon already carry the material's
      // colour.
      frame.sky.tint = sky.main_texture.empty() ? Color{1, 1, 1, 1} : sky.color;
    }
    // Must follow the sky material, which would otherwise overwrite the fogged horizon. It also
    // applies to the default horizon when no material is set.
    if (frame.fog.enabled) frame.sky.horizon = mix(frame.sky.horizon, frame.fog.colour, 0.5f);
  }
  if (camera != nullptr) {
    frame.draw_sky = camera->clear == CameraClear::skybox;
    frame.clear_colour = camera->clear_color;
  }
}

bool SceneView::collect(World& w, const Camera* camera, float aspect, Vec3 shake, DrawList& list, FrameSettings& frame) {
  poser_.update(w, w.time().time);
  return collect_view(w, camera, aspect, shake, list, frame);
}

bool SceneView::collect_through(World& w, const Camera* camera, float aspect, DrawList& list, FrameSettings& frame) {
  return collect_view(w, camera, aspect, Vec3(0), list, frame);
}

// Returns false only without a camera; ambient and fog are filled in even then. A world without a
// render registry gives true and an empty list.
bool SceneView::collect_view(World& w, const Camera* camera, float aspect, Vec3 shake, DrawList& list, FrameSettings& frame) {
  list.clear();
  frame = FrameSettings{};
  collect_settings(w, camera, frame);
  if (camera == nullptr) {
    frame.draw_sky = false;
    return false;
  }
  const Object& eye = *camera->object();
  const Vec3 position = eye.position() + shake;
  const Quat rotation = eye.rotation();
  frame.view = view_matrix(position, rotation);
  // The projection divides by values that a zero near plane or equal planes would make zero. Clips
  // of 0 and 0 become 0.01 and 0.11.
  frame.near_plane = std::max(camera->near_clip, 0.01f);
  frame.far_plane = std::max(camera->far_clip, frame.near_plane + 0.1f);
  frame.projection =
      glm::perspective(glm::radians(std::clamp(camera->field_of_view, 1.0f, 179.0f)), aspect, frame.near_plane, frame.far_plane);
  frame.camera_position = position;
  frame.camera_forward = rotation * Vec3(0, 0, 1);
  collect_lights(w, frame);

  const RenderRegistry* reg = w.facility<RenderRegistry>();
  if (reg == nullptr) return true;
  const TextureLibrary* library = w.facility<TextureLibrary>();
  for (const MeshRenderer* r : reg->renderers()) {
    if (!r->active_and_enabled()) continue;
    // A named model takes precedence over a shape, even while its mesh is not available and
    // nothing is drawn.
    if (!r->model.empty()) {
      collect_model(*r, list, library);
      continue;
    }
    const std::optional<MeshShape> shape = r->shape();
    if (!shape) continue;
    DrawItem d;
    d.model = model_matrix(*r);
    d.mesh = mesh_id(*shape);
    d.colour = r->draw_color();
    d.casts_shadow = r->cast_shadows;
    if (const Material* m = r->shared_material()) {
      d.texture = textures_.get(m->main_texture, library);
      d.uv = Vec4(m->main_texture_scale, m->main_texture_offset);
      d.unlit = m->shader == "unlit";
      // Alpha below 0.999 makes an item transparent whatever its shader, so a fading object
      // changes pass by itself.
      d.transparent = m->shader == "transparent" || d.colour.a < 0.999f;
    } else {
      d.transparent = d.colour.a < 0.999f;
    }
    if (d.colour.a <= 0.0f) continue;
    list.items.push_back(d);
  }
  return true;
}

void SceneView::collect_model(const MeshRenderer& r, DrawList& list, const TextureLibrary* library) {
  const ModelMesh* mesh = r.model_mesh();
  if (mesh == nullptr) return;
  const Mat4 model = model_matrix(r);
  const Color tint = r.use_color ? r.color : Color{1, 1, 1, 1};
  // A model's piece given a shared material (a dress top or bottom) wears that material's colour
  // and texture in place of its own, so swapping the material's texture re-dresses it.
  const Material* dress = r.shared_material();
  // The pose is shared by the parts the skeleton moves; before the first pose, the bind pose.
  std::uint32_t joints_first = 0, joints = 0;
  if (mesh->skinned) {
    const Model* file = r.loaded_model();
    const std::size_t n = file != nullptr ? file->skeleton.joints.size() : 0;
    // Taken before the matrices are appended, so it is the index of this model's first joint. With
    // 20 joints already in the list and 30 here, the range is 20 to 49.
    joints_first = static_cast<std::uint32_t>(list.joints.size());
    joints = static_cast<std::uint32_t>(n);
    // A pose whose length differs from the skeleton's is replaced by identities, so exactly n
    // matrices follow joints_first and later models' ranges stay right.
    if (const std::vector<Mat4>* pose = r.skin_matrices(); pose != nullptr && pose->size() == n)
      list.joints.insert(list.joints.end(), pose->begin(), pose->end());
    else
      list.joints.insert(list.joints.end(), n, Mat4(1.0f));
  }
  for (const ModelPart& part : mesh->parts) {
    DrawItem d;
    d.model = model;
    d.mesh = mesh_of(part);
    // Rigid parts keep the item's default joint range and are placed by the model matrix alone.
    if (!part.skin.empty()) {
      d.joints_first = joints_first;
      d.joints = joints;
    }
    const Color& c = dress != nullptr ? dress->color : part.base_colour;
    d.colour = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (dress != nullptr) {
      d.texture = textures_.get(dress->main_texture, library);
      d.uv = Vec4(dress->main_texture_scale, dress->main_texture_offset);
    } else {
      d.texture = texture_of(part.texture.get());
    }
    d.casts_shadow = r.cast_shadows;
    // A part marked transparent stays so even when a shared material replaces its colour and
    // texture.
    d.transparent = part.transparent || d.colour.a < 0.999f;
    if (d.colour.a <= 0.0f) continue;
    list.items.push_back(d);
  }
}

// The part's address is the key, so a part must stay where it is while this view is in use;
// another part at the same address would get the old mesh.
MeshId SceneView::mesh_of(const ModelPart& part) {
  if (auto it = model_meshes_.find(&part); it != model_meshes_.end()) return it->second;
  MeshData data;
  data.vertices.reserve(part.vertices.size());
  for (const ModelVertex& v : part.vertices) data.vertices.push_back({v.position, v.normal, v.uv});
  data.indices = part.indices;
  const MeshId id = textures_.renderer().add_mesh(data, part.skin.empty() ? nullptr : &part.skin);
  model_meshes_.emplace(&part, id);
  return id;
}

std::uint32_t SceneView::texture_of(const ModelTexture* texture) {
  if (texture == nullptr) return 0;
  if (auto it = model_textures_.find(texture); it != model_textures_.end()) return it->second;
  // Textures of more than 4096 pixels a side are refused before they are decoded.
  std::uint32_t index = 0;
  if (auto image = decode_image(texture->bytes.data(), texture->bytes.size(), 4096))
    index = textures_.renderer().add_texture(*image);
  else
    log_warning("a model's texture (", texture->mime, ") cannot be read or is too big; drawing it plain white");
  // Failures are stored too, as index 0, so a bad texture is decoded and warned about once, not
  // every frame.
  model_textures_.emplace(texture, index);
  return index;
}

}  // namespace bw
