/*
 * Keeps a tree of scene objects consistent while it is searched, re-parented, switched on and off
 * and moved. A parent owns its children and the world owns the roots, so re-parenting hands
 * ownership from one list to another. Only local transforms are stored: world poses are worked out
 * up the parent chain on each call, and the world setters convert back into the parent's space.
 */
#include "platform/scene/object.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  // Children and behaviours go first so their refs empty before this one's.
  children_.clear();
  behaviours_.clear();
}

Object* Object::child(std::size_t index) const {
  if (index >= children_.size()) {
    log_warning("child index ", index, " out of range on '", path(), "' (", children_.size(), " children)");
    return nullptr;
  }
  return children_[index].get();
}

int Object::sibling_index() const {
  // A root reports 0 wherever it stands among the world's roots.
  if (parent_ == nullptr) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return -1;
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

// Empty parts are skipped, so "/a//b/" finds what "a/b" finds, and an empty path gives this
// object. The first child of a matching name is taken with no way back: a later namesake is not
// tried if the rest of the path fails below the first.
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<Object*>(at);
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o != nullptr; o = o->parent_) p = o->name_ + "/" + p;
  return "/" + p;
}

void Object::attach_world(World* w) {
  world_ = w;
  for (auto& b : behaviours_) b->world_ = w;
  for (auto& c : children_) c->attach_world(w);
}

// mark_moved() calls this only while moved_ is false, which keeps the object from entering the
// world's list twice.
void Object::note_moved() {
  if (world_ == nullptr || !world_->moves_tracked_) return;
  moved_ = true;
  world_->moved_.emplace_back(this);
}

void Object::refresh_active_in_hierarchy(bool parent_active, std::vector<Object*>& became_active,
                                         std::vector<Object*>& became_inactive) {
  const bool now = parent_active && active_self_;
  if (now != active_in_hierarchy_) {
    active_in_hierarchy_ = now;
    (now ? became_active : became_inactive).push_back(this);
  }
  // Runs even if this object's flag did not change, and passes on the effective flag, not
  // parent_active. A child with its own flag off stays inactive under any parent and lands in
  // neither list.
  for (auto& c : children_) c->refresh_active_in_hierarchy(now, became_active, became_inactive);
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // Outside a world only the own flag changes; active_in_hierarchy_ stays as it was.
  if (world_ == nullptr) return;
  Object* self = this;
  world_->refresh_activation(&self, 1, parent_ == nullptr || parent_->active_in_hierarchy_);
}

void Object::set_parent(Object* new_parent, bool keep_world) {
  if (new_parent == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
  // loop would leave the objects owning each other, cut off from every root.
  for (const Object* p = new_parent; p != nullptr; p = p->parent_)
    if (p == this) {
      log_warning("cannot parent '", path(), "' below its own descendant '", new_parent->path(), "'");
      return;
    }
  mark_moved();  // the world pose may change, and so may what a collider below it joins
  // Read before parent_ changes, since all three are computed through it.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossy_scale();
  std::unique_ptr<Object> self;
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // destroy this object in the middle of its own method.
    self = std::move(*it);
    sib.erase(it);
  } else if (world_ != nullptr) {
    self = world_->take_root(this);
  }
  if (!self) {
    log_warning("'", path(), "' has no owner to move from");
    return;
  }
  parent_ = nullptr;
  if (new_parent != nullptr) {
    parent_ = new_parent;
    new_parent->children_.push_back(std::move(self));
  } else if (world_ != nullptr) {
    world_->put_root(std::move(self));
  }
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    // Undone per axis: a world scale of 6 below a parent scale of 2 gives a local scale of 3.
    const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1);
    set_local_scale(ws / ps);
  }
  // The new parent may be inactive where the old one was not, so the effective flags of the
  // subtree are worked out again; a root counts as having an active parent.
  if (world_ != nullptr) {
    Object* self = this;
    world_->refresh_activation(&self, 1, parent_ == nullptr || parent_->active_in_hierarchy_);
  }
}

Object* Object::add_child(std::unique_ptr<Object> child) {
  if (world_ != nullptr) return world_->adopt(std::move(child), this);
  Object* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

// Translation times rotation times scale: a point is scaled first, then turned, then moved.
Mat4 Object::local_matrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  m = glm::scale(m, local_scale_);
  return m;
}

Mat4 Object::world_matrix() const { return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix(); }

// The parent's matrix is enough, as an object's own rotation and scale do not shift its origin.
Vec3 Object::position() const { return parent_ ? Vec3(parent_->world_matrix() * Vec4(local_position_, 1.0f)) : local_position_; }

void Object::set_position(const Vec3& p) {
  set_local_position(parent_ ? Vec3(glm::inverse(parent_->world_matrix()) * Vec4(p, 1.0f)) : p);
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

void Object::set_rotation(const Quat& q) {
  set_local_rotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

// Multiplies per axis and ignores rotation, so below a turned parent with uneven scale it is only
// an approximation.
Vec3 Object::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

Vec3 Object::transform_point(const Vec3& local) const { return Vec3(world_matrix() * Vec4(local, 1.0f)); }

Vec3 Object::inverse_transform_point(const Vec3& w) const { return Vec3(glm::inverse(world_matrix()) * Vec4(w, 1.0f)); }

void Object::look_at(const Vec3& target, const Vec3& world_up) {
  const Vec3 dir = target - position();
  // Normalizing a direction of almost no length would give NaNs, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  // quatLookAtLH looks along +z, which is our forward.
  set_rotation(glm::quatLookAtLH(glm::normalize(dir), world_up));
}

Behaviour* Object::add_behaviour(std::unique_ptr<Behaviour> b) {
  Behaviour* raw = b.get();
  raw->object_ = this;
  raw->world_ = world_;
  // Object::add() leaves type_ unset, unlike TypeRegistry::create(), so it is looked up here by
  // the dynamic type.
  if (raw->type_ == nullptr) raw->type_ = type_registry().find(typeid(*raw));
  behaviours_.push_back(std::move(b));
  // Comes last, so that the behaviour already knows its object, world and type when it wakes.
  if (world_ != nullptr && active_in_hierarchy_) world_->wake_and_enable(*raw);
  return raw;
}

}  // namespace bw
