#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/scene/time.hpp"

namespace bw {

// An engine facility that takes part in the frame (physics, tweens, animation, audio, render).
// Each phase is a named step of World::frame(); a system overrides only what it needs.
class System {
 public:
  virtual ~System() = default;
  virtual void input(World&) {}
  virtual void physics_step(World&) {}   // once per fixed step, after fixed updates
  virtual void after_updates(World&) {}  // tweens, animation
  virtual void render(World&) {}
  virtual void end_frame(World&) {}  // after destruction and scene loads
  virtual void object_destroyed(World&, Object&) {}
  virtual void scene_loaded(World&) {}
  virtual void active_changed(World&, Object&) {}  // an object's active-in-hierarchy flipped
};

class RemapTable;

enum class ContactPhase { trigger_enter, trigger_stay, trigger_exit, collision_enter, collision_exit };

// The running game world: the loaded scene, objects kept across loads, the frame loop,
// the lifecycle dispatch and the facilities behaviours reach through it.
//
// Frame order: input -> physics steps (0..n, fixed 0.02 s of scaled time, each followed by its
// contact events) -> frame updates -> sequence resumption -> after-all-updates -> tweens and
// animation -> render -> end of frame: destruction, then a pending scene load, then commits.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }

  // Objects. New objects start as scene roots of the loaded scene.
  Object* create(std::string name, Object* parent = nullptr);
  Object* adopt(std::unique_ptr<Object> obj, Object* parent = nullptr);
  // Adds built trees as scene roots and activates them as one batch: every behaviour wakes
  // before any is enabled, so global instances set on creation are visible to all.
  void adopt_all(std::vector<std::unique_ptr<Object>> roots);
  // A deep copy whose internal references point into the copy.
  Object* instantiate(const Object& original, Object* parent = nullptr);
  Object* instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
  // Destruction takes effect at the end of the frame, children included.
  void destroy(Object* obj);
  void destroy(Behaviour* b);
  void keep_across_loads(Object* obj);
  // While destruction runs at the end of a frame, a destroyed root may leave an empty slot.
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<Object>>& kept() const { return kept_; }
  // "/A/B/C" or "A/B/C" from the roots (kept objects included).
  Object* find(std::string_view path) const;
  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  template <typename T>
  T* find_behaviour(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> find_behaviours(bool include_inactive = false) const;
  // Hidden holder of templates: never active, never part of the scene's hierarchy.
  Object* templates() { return templates_.get(); }

  // Scenes by build index.
  // loader(World&, int index) -> bool: loads the scene of that build index.
  template <typename F>
  void set_scene_loader(F loader) {
    loader_ = std::make_unique<LoaderOf<F>>(std::move(loader));
  }
  void load_scene(int index);  // at the end of the frame
  void reload_scene() { load_scene(active_scene_); }
  // False when the scene did not load: the scene the player came from (fallback_scene()) is then
  // loaded again as it starts, and is the active scene.
  bool load_scene_now(int index);
  // Where a failed load of `index` goes back to: the active scene, or for the active scene itself
  // the one before it; -1 for none. While a load runs, the active scene is the one left.
  int fallback_scene(int index) const;
  int active_scene() const { return active_scene_; }
  int pending_scene() const { return pending_scene_; }
  std::int64_t scenes_loaded() const { return scenes_loaded_; }

  // One frame of `real_seconds` real time.
  void frame(double real_seconds);

  // Contacts raised by physics (or a test) reach the behaviours of `receiver`.
  void dispatch_contact(ContactPhase phase, Object& receiver, const Contact& other);

  // Facilities by type, owned elsewhere (the engine assembly).
  template <typename T>
  void provide(T* facility) {
    provide_facility(typeid(T), facility);
  }
  template <typename T>
  T* facility() const {
    return static_cast<T*>(find_facility(typeid(T)));
  }
  void add_system(System* s) { systems_.push_back(s); }
  // Ahead of every other system: what reads the devices goes before what reads their keys.
  void add_system_first(System* s) { systems_.insert(systems_.begin(), s); }
  void remove_system(System* s);

  std::size_t behaviour_count(Behaviour::Hook list) const;

  // Moved objects, for what mirrors poses elsewhere (physics): once asked for, every transform
  // setter or change of parent lists its object here. take_moved() hands out the objects moved
  // since the last take, each once and only the uppermost of a moved branch (its descendants
  // moved with it), and clears their marks. Destroyed ones are left out.
  void track_moves() { moves_tracked_ = true; }
  std::vector<Object*> take_moved();

 private:
  friend class Object;
  friend class Behaviour;

  struct Loader {
    virtual ~Loader() = default;
    virtual bool load(World& w, int index) = 0;
  };
  template <typename F>
  struct LoaderOf final : Loader {
    explicit LoaderOf(F fn) : f(std::move(fn)) {}
    bool load(World& w, int index) override { return f(w, index); }
    F f;
  };

  // A dozen facilities at most: a short list beats a hash map, and keeps it out of this header.
  void provide_facility(const std::type_info& type, void* facility);
  void* find_facility(const std::type_info& type) const;

  static std::unique_ptr<Object> clone_tree(const Object& src, RemapTable& map, std::vector<Behaviour*>& made);
  std::unique_ptr<Object> take_root(Object* obj);
  void put_root(std::unique_ptr<Object> obj);
  void close_root_holes();
  void wake_and_enable(Behaviour& b);
  // Recomputes active-in-hierarchy below each top object and runs the lifecycle for what changed.
  void refresh_activation(Object* const* tops, std::size_t count, bool parent_active);
  void on_hierarchy_changed(std::vector<Object*>& became_active, std::vector<Object*>& became_inactive);
  void enable_behaviour(Behaviour& b);
  void disable_behaviour(Behaviour& b);
  void join_lists(Behaviour& b);
  void leave_lists(Behaviour& b);
  void run_pending_starts();
  template <int list>
  void run_list();
  void compact_list(int list);
  void flush_destroyed();
  void destroy_now(Object& obj);
  void destroy_behaviour_now(Behaviour& b);
  void unload_scene();
  void physics_steps();

  Time time_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> kept_;
  std::size_t root_hint_ = 0, kept_hint_ = 0;  // where take_root looks first
  bool flushing_ = false;                      // destruction batch running: roots leave holes
  bool roots_holes_ = false;
  std::unique_ptr<Object> templates_;
  std::vector<Behaviour*> lists_[3];
  bool list_dirty_[3] = {false, false, false};
  int walking_ = -1;                 // the list run_list walks now
  std::vector<Behaviour*> joining_;  // joins to it meanwhile
  std::vector<Ref<Behaviour>> pending_start_, spare_starts_;
  std::vector<std::vector<Object*>> spare_objects_;  // lists the lifecycle borrows for one call
  std::vector<std::vector<Ref<Behaviour>>> spare_refs_;
  std::vector<Ref<Object>> destroy_queue_;
  std::vector<Ref<Behaviour>> destroy_behaviour_queue_;
  std::unique_ptr<Loader> loader_;
  int active_scene_ = -1;
  int pending_scene_ = -1;
  int came_from_ = -1;  // the scene active before the active one
  std::int64_t scenes_loaded_ = 0;
  double physics_accumulator_ = 0.0;
  std::vector<std::pair<const std::type_info*, void*>> facilities_;
  std::vector<System*> systems_;
  std::vector<Ref<Object>> moved_;
  bool moves_tracked_ = false;
};

inline std::vector<Object*> World::take_moved() {
  std::vector<Object*> out;
  out.reserve(moved_.size());
  for (const auto& r : moved_) {
    Object* o = r.get();
    if (o == nullptr) continue;
    bool below_moved = false;
    for (const Object* p = o->parent_; p != nullptr && !below_moved; p = p->parent_) below_moved = p->moved_;
    if (!below_moved) out.push_back(o);
  }
  for (const auto& r : moved_)
    if (Object* o = r.get()) o->moved_ = false;
  moved_.clear();
  return out;
}

template <typename T>
std::vector<T*> World::find_behaviours(bool include_inactive) const {
  std::vector<T*> out;
  for (const auto* list : {&roots_, &kept_})
    for (const auto& r : *list) {
      if (!r) continue;
      auto part = r->template get_all_in_children<T>(include_inactive);
      out.insert(out.end(), part.begin(), part.end());
    }
  return out;
}

template <typename T>
T* World::find_behaviour(bool include_inactive) const {
  auto all = find_behaviours<T>(include_inactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace bw
