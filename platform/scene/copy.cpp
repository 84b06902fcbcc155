// Deep copies of scene objects (templates placed at run time).
#include <utility>

#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

// The table and list of one copy, kept for the next so a copy allocates only its objects. A copy
// started while another is being made takes fresh ones.
struct CopyScratch {
  RemapTable map;
  std::vector<Behaviour*> made;
};
CopyScratch& spare_scratch() {
  static CopyScratch s;
  return s;
}

}  // namespace

std::unique_ptr<Object> World::clone_tree(const Object& src, RemapTable& map, std::vector<Behaviour*>& made) {
  auto dst = std::make_unique<Object>(src.name_);
  dst->tag_ = src.tag_;
  dst->layer_ = src.layer_;
  dst->active_self_ = src.active_self_;
  dst->set_local_position(src.local_position());  // the setters: they may mark what moved
  dst->set_local_rotation(src.local_rotation());
  dst->set_local_scale(src.local_scale());
  map.add(&src, dst.get());
  dst->behaviours_.reserve(src.behaviours_.size());
  for (const auto& b : src.behaviours_) {
    if (b->type() == nullptr) {
      log_warning("copy of '", src.path(), "' leaves out an unregistered behaviour");
      continue;
    }
    // Only declared fields are copied: run-time state starts fresh, as in a newly loaded object.
    auto nb = type_registry().create(*b->type());
    nb->enabled_ = b->enabled_;
    for (const auto& f : b->type()->fields) f.copy(*b, *nb);
    map.add(b.get(), nb.get());
    made.push_back(nb.get());
    dst->add_behaviour(std::move(nb));
  }
  dst->children_.reserve(src.children_.size());
  for (const auto& c : src.children_) dst->add_child(clone_tree(*c, map, made));
  return dst;
}

Object* World::instantiate(const Object& original, Object* parent) {
  CopyScratch work = std::move(spare_scratch());
  work.map.clear();
  work.made.clear();
  auto copy = clone_tree(original, work.map, work.made);
  work.map.seal();
  for (Behaviour* b : work.made)
    for (const auto& f : b->type()->fields)
      if (f.has_refs()) f.remap(*b, work.map);
  spare_scratch() = std::move(work);  // before adopting: awake() may make copies of its own
  if (parent == nullptr) {
    // A template sits straight below the holder, which stays where it was made: its own
    // transform is its world one.
    const Object* holder = original.parent_;
    const bool placed_as_is =
        holder == nullptr || (holder == templates_.get() && holder->local_position_ == Vec3(0) &&
                              holder->local_rotation_ == Quat(1, 0, 0, 0) && holder->local_scale_ == Vec3(1));
    copy->set_local_position(placed_as_is ? original.local_position_ : original.position());
    copy->set_local_rotation(placed_as_is ? original.local_rotation_ : original.rotation());
  }
  return adopt(std::move(copy), parent);
}

Object* World::instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent) {
  Object* o = instantiate(original, parent);
  o->set_position(position);
  o->set_rotation(rotation);
  return o;
}

}  // namespace bw
