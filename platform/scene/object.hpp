#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/ref.hpp"

namespace bw {

class Behaviour;
class World;

// A scene object: name, tag, layer, active flag, parent, ordered children, transform, behaviours.
class Object final : public Handled {
 public:
  using Children = std::vector<std::unique_ptr<Object>, detail::PoolAllocator<std::unique_ptr<Object>>>;
  using Behaviours = std::vector<std::unique_ptr<Behaviour>, detail::PoolAllocator<std::unique_ptr<Behaviour>>>;

  explicit Object(std::string name = "Object");
  ~Object() override;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  // Own flag and the effective one (own flag of this object and every ancestor).
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  Object* parent() const { return parent_; }
  // Appends a child; in a world it takes part in the lifecycle at once.
  Object* add_child(std::unique_ptr<Object> child);
  // Re-parents keeping the world position when keep_world is true.
  void set_parent(Object* new_parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t index) const;
  const Children& children() const { return children_; }
  int sibling_index() const;
  Object* root();
  // "a/b/c" below this object.
  Object* find(std::string_view path) const;
  std::string path() const;

  // Transform. Rotation is a quaternion; Euler angles in degrees in and out.
  // Every setter marks the object moved (see moved()).
  Vec3 local_position() const { return local_position_; }
  void set_local_position(const Vec3& p) {
    local_position_ = p;
    mark_moved();
  }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q) {
    local_rotation_ = q;
    mark_moved();
  }
  Vec3 local_euler() const { return euler_from_quat(local_rotation_); }
  void set_local_euler(const Vec3& e) { set_local_rotation(quat_from_euler(e)); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s) {
    local_scale_ = s;
    mark_moved();
  }
  Vec3 position() const;
  void set_position(const Vec3& p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler() const { return euler_from_quat(rotation()); }
  void set_euler(const Vec3& e) { set_rotation(quat_from_euler(e)); }
  Vec3 lossy_scale() const;
  Mat4 local_matrix() const;
  Mat4 world_matrix() const;
  Vec3 forward() const { return bw::forward(rotation()); }
  Vec3 right() const { return bw::right(rotation()); }
  Vec3 up() const { return bw::up(rotation()); }
  Vec3 transform_point(const Vec3& local) const;
  Vec3 inverse_transform_point(const Vec3& world) const;
  void look_at(const Vec3& target, const Vec3& world_up = Vec3(0, 1, 0));
  void translate(const Vec3& delta_world) { set_position(position() + delta_world); }

  // Behaviours.
  template <typename T, typename... Args>
  T* add(Args&&... args);
  Behaviour* add_behaviour(std::unique_ptr<Behaviour> b);
  template <typename T>
  T* get() const;
  template <typename T>
  T* get_in_children(bool include_inactive = false) const;
  template <typename T>
  T* get_in_parent() const;
  template <typename T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const;
  const Behaviours& behaviours() const { return behaviours_; }

  World* world() const { return world_; }
  bool destroy_pending() const { return destroy_pending_; }

  // Set by a transform setter or a change of parent since the world last handed this object
  // out in World::take_moved(); its descendants moved with it. Only a world that tracks moves
  // (World::track_moves) marks its objects, so elsewhere this stays false.
  bool moved() const { return moved_; }

 private:
  friend class World;
  friend class Behaviour;
  void attach_world(World* w);
  // Cheap once marked: an object joins its world's list once between two takes.
  void mark_moved() {
    if (!moved_) note_moved();
  }
  void note_moved();
  void refresh_active_in_hierarchy(bool parent_active, std::vector<Object*>& became_active,
                                   std::vector<Object*>& became_inactive);
  template <typename T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroy_pending_ = false;
  bool moved_ = false;
  Object* parent_ = nullptr;
  World* world_ = nullptr;
  Children children_;
  Behaviours behaviours_;
  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace bw

#include "platform/scene/behaviour.hpp"

namespace bw {

template <typename T, typename... Args>
T* Object::add(Args&&... args) {
  auto b = std::make_unique<T>(std::forward<Args>(args)...);
  b->frame_hooks_ = &Behaviour::hooks_of<T>;
  T* raw = b.get();
  add_behaviour(std::move(b));
  return raw;
}

template <typename T>
T* Object::get() const {
  for (const auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

template <typename T>
void Object::collect_in_children(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_ && world_ != nullptr) return;
  for (const auto& b : behaviours_)
    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
  for (const auto& c : children_) c->collect_in_children(out, include_inactive);
}

template <typename T>
T* Object::get_in_children(bool include_inactive) const {
  std::vector<T*> all;
  collect_in_children(all, include_inactive);
  return all.empty() ? nullptr : all.front();
}

template <typename T>
std::vector<T*> Object::get_all_in_children(bool include_inactive) const {
  std::vector<T*> all;
  collect_in_children(all, include_inactive);
  return all;
}

template <typename T>
T* Object::get_in_parent() const {
  for (const Object* o = this; o != nullptr; o = o->parent_)
    if (T* t = o->get<T>()) return t;
  return nullptr;
}

}  // namespace bw
