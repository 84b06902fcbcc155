// Deep copies of scene objects (templates placed at run time).
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

std::unique_ptr<Object> clone_tree(const Object& src, RemapTable& map, std::vector<Behaviour*>& made) {
  auto dst = std::make_unique<Object>(src.name());
  dst->set_tag(src.tag());
  dst->set_layer(src.layer());
  dst->set_active(src.active_self());
  dst->set_local_position(src.local_position());
  dst->set_local_rotation(src.local_rotation());
  dst->set_local_scale(src.local_scale());
  map[&src] = dst.get();
  for (const auto& b : src.behaviours()) {
    if (b->type() == nullptr) {
      log_warning("copy of '", src.path(), "' leaves out an unregistered behaviour");
      continue;
    }
    // Only declared fields are copied: run-time state starts fresh, as in a newly loaded object.
    auto nb = type_registry().create(*b->type());
    nb->set_enabled(b->enabled());
    for (const auto& f : b->type()->fields) f.copy(*b, *nb);
    map[b.get()] = nb.get();
    made.push_back(nb.get());
    dst->add_behaviour(std::move(nb));
  }
  for (const auto& c : src.children()) dst->add_child(clone_tree(*c, map, made));
  return dst;
}

}  // namespace

Object* World::instantiate(const Object& original, Object* parent) {
  RemapTable map;
  std::vector<Behaviour*> made;
  auto copy = clone_tree(original, map, made);
  for (Behaviour* b : made)
    for (const auto& f : b->type()->fields)
      if (f.remap) f.remap(*b, map);
  if (parent == nullptr) {
    copy->set_local_position(original.position());
    copy->set_local_rotation(original.rotation());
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
