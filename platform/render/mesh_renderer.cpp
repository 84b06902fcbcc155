/*
 * Turns the model, mesh and material names a renderer carries into the things they stand for, and
 * keeps it registered for drawing and skin animation while enabled. model_mesh() is the centre: it
 * looks a model's mesh up once per pair of names and remembers the result, and loaded_model() and
 * on_enable() go through it. An empty model name means a built-in shape, which shape() resolves
 * instead. The data check applies the same naming rules to scene data.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/data_root.hpp"
#include "platform/core/log.hpp"
#include "platform/render/model.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/skin_animation.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

// The position in the name list is cast straight to the enum, so the names must stay in the order
// of the enumerators.
std::optional<MeshShape> shape_named(const std::string& name) {
  if (name.empty()) return MeshShape::box;
  const auto& names = EnumNames<MeshShape>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<MeshShape>(i);
  return std::nullopt;
}

std::string shape_list() {
  std::string s;
  for (const char* n : EnumNames<MeshShape>::names) s += std::string(s.empty() ? "" : ", ") + n;
  return s;
}

// The mesh of `model` a renderer names, or why there is none.
const ModelMesh* find_mesh(const std::filesystem::path& root, const std::string& model, const std::string& mesh,
                           const Model*& file, std::string& why) {
  const Model* m = model_file(root, model, why);
  // Set even when the mesh is then not found, so a non-null file alone does not mean that the
  // lookup succeeded.
  file = m;
  if (m == nullptr) {
    why = "model " + model + ": " + why;
    return nullptr;
  }
  const ModelMesh* found = m->find(mesh);
  if (found == nullptr) why = "model " + model + " has no mesh \"" + mesh + "\" (it has " + m->mesh_names() + ")";
  return found;
}

}  // namespace

// Defined here because the unique_ptr to SkinState needs the complete type to delete it.
MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

// The call comes first because it refreshes model_file_ when the names have changed; a model whose
// named mesh is missing gives nullptr too.
const Model* MeshRenderer::loaded_model() const { return model_mesh() != nullptr ? model_file_ : nullptr; }

// Null until a pose has filled the matrices; BoneFollower::follow() leaves its object where it is
// until then.
const std::vector<Mat4>* MeshRenderer::skin_matrices() const {
  return skin_ != nullptr && !skin_->matrices.empty() ? &skin_->matrices : nullptr;
}

// The offset counts only in the call that creates the state; later calls return the existing state
// and ignore it.
SkinState& MeshRenderer::skin_state(float offset) {
  if (skin_ == nullptr) skin_ = std::make_unique<SkinState>(offset);
  return *skin_;
}

// A name nobody defined still gives a material, since the library makes a plain white one; null
// means no name, no world or no library.
Material* MeshRenderer::shared_material() const {
  if (material.empty() || world() == nullptr) return nullptr;
  auto* lib = world()->facility<MaterialLibrary>();
  return lib != nullptr ? &lib->get(material) : nullptr;
}

Color MeshRenderer::draw_color() const {
  if (use_color) return color;
  const Material* m = shared_material();
  return m != nullptr ? m->color : Color{};
}

// No value means either that a model is used or that the mesh name is not a built-in one.
std::optional<MeshShape> MeshRenderer::shape() const {
  if (!model.empty()) return std::nullopt;
  return shape_named(mesh);
}

const ModelMesh* MeshRenderer::model_mesh() const {
  if (model.empty() || world() == nullptr) return nullptr;
  // Asked every frame: the names are compared in place, without making the key.
  const std::size_t m = model.size();
  // The key is model, a zero character, then mesh: "cat.glb" and "tail" make 7 + 1 + 4 = 12
  // characters with the zero at index 7. The separator keeps "ab" + "c" apart from "a" + "bc", and
  // testing the length first makes index m valid.
  if (looked_up_.size() == m + 1 + mesh.size() && looked_up_.compare(0, m, model) == 0 && looked_up_[m] == '\0' &&
      looked_up_.compare(m + 1, std::string::npos, mesh) == 0)
    return model_mesh_;
  // The key is stored before the lookup, so a failure is remembered as well: later calls return
  // nullptr without another search or warning until model or mesh changes.
  looked_up_ = model;
  looked_up_ += '\0';
  looked_up_ += mesh;
  model_mesh_ = nullptr;
  model_file_ = nullptr;
  const DataRoot* root = world()->facility<DataRoot>();
  std::string why = "no data folder";
  if (root != nullptr) model_mesh_ = find_mesh(root->folder, model, mesh, model_file_, why);
  if (model_mesh_ == nullptr) log_warning("MeshRenderer on ", object()->path(), ": ", why, "; drawing nothing");
  // A model given after the renderer was enabled still plays its clips.
  if (auto* s = world()->facility<SkinAnimation>();
      s != nullptr && model_mesh_ != nullptr && model_mesh_->skinned && active_and_enabled())
    s->add(const_cast<MeshRenderer*>(this));
  return model_mesh_;
}

void MeshRenderer::on_enable() {
  // Headless runs load the model too: its bounds are known whether or not anything draws.
  const ModelMesh* m = model_mesh();
  if (auto* r = world()->facility<RenderRegistry>()) r->add(this);
  if (auto* s = world()->facility<SkinAnimation>(); s != nullptr && m != nullptr && m->skinned) s->add(this);
}

void MeshRenderer::on_disable() {
  if (auto* r = world()->facility<RenderRegistry>()) r->remove(this);
  // Done without asking whether the mesh is skinned: the names may have changed since the renderer
  // was added, so the present mesh does not tell whether it is registered.
  if (auto* s = world()->facility<SkinAnimation>()) s->remove(this);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field<&MeshRenderer::mesh>("mesh",
                               "built-in shape (box, sphere, cylinder, capsule, cone, plane, quad; none is a box), or a mesh of "
                               "the model (none is the whole model)")
      .field<&MeshRenderer::model>("model", "a .glb model file in the data folder, drawn in its own colours and textures")
      .field<&MeshRenderer::size>("size", "shape size before the object's scale; for a model, a scale of its modelled size")
      .field<&MeshRenderer::material>("material", "shared material name")
      .field<&MeshRenderer::use_color>("use_color", "tint this object by color instead of the material's colour")
      .field<&MeshRenderer::color>("color", "tint used with use_color")
      .field<&MeshRenderer::cast_shadows>("cast_shadows", "throws a shadow")
      .field<&MeshRenderer::receive_shadows>("receive_shadows", "shows shadows thrown on it")
      .field<&MeshRenderer::clip>("clip", "a skinned model's clip to loop when no animator is above it (none: idle)")
      .field<&MeshRenderer::walk_speed>("walk_speed", "metres a second the model's walk cycle was made for")
      .field<&MeshRenderer::run_speed>("run_speed", "metres a second the model's run cycle was made for");
  t.check([](const MeshRenderer& self, CheckContext& c) {
    // Built-in shapes need no files, so they are checked even when there is no data root; the
    // model checks below are skipped then.
    if (self.model.empty()) {
      if (!shape_named(self.mesh))
        c.error("mesh", "no built-in mesh \"" + self.mesh + "\" (" + shape_list() + "); give a model to use its meshes");
      return;
    }
    const std::filesystem::path* root = c.data_root();
    if (root == nullptr) return;
    std::string why;
    // Each test relies on the one before it having passed, so only the first problem is reported:
    // the file, then the mesh, then the clip. An empty clip is valid and is not looked up.
    if (const Model* m = model_file(*root, self.model, why); m == nullptr)
      c.error("model", why);
    else if (m->find(self.mesh) == nullptr)
      c.error("mesh", "model " + self.model + " has no mesh \"" + self.mesh + "\" (it has " + m->mesh_names() + ")");
    else if (!self.clip.empty() && m->find_clip(self.clip) < 0)
      c.error("clip", "model " + self.model + " has no clip \"" + self.clip + "\" (it has " + m->clip_names() + ")");
  });
}

}  // namespace bw
