/*
 * Runs the lifecycle of a tree of objects and the order of work in a frame. Adopting and
 * destroying objects feed one activation step, which disables, awakes and enables the behaviours
 * concerned. An enabled behaviour waits for its start() and then joins lists by hook, which
 * frame() walks between the physics steps, the due sequences and the systems' turns. Requests to
 * destroy something or load a scene are queued and carried out near the end of the frame, so a
 * walk does not lose objects under it. Flags such as running_ change before the matching callback,
 * because callbacks may call back into the world.
 */
#include "platform/scene/world.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"

namespace bw {
namespace {
// Set by the constructor and again by each frame(), so with several worlds it names the one
// constructed or stepped last.
World* current_world = nullptr;

// A list borrowed from the world's spares for one call and handed back empty, so the lifecycle's
// bookkeeping allocates nothing once warm. Calls nested in callbacks borrow lists of their own.
template <typename T>
class Borrowed {
 public:
  // Taking the list out of the spares is what lets two borrowers in one function, such as `on` and
  // `off`, hold different lists. With no spare left it starts from an empty one.
  explicit Borrowed(std::vector<std::vector<T>>& spares) : spares_(spares) {
    if (!spares_.empty()) {
      list_ = std::move(spares_.back());
      spares_.pop_back();
    }
  }
  ~Borrowed() {
    if (list_.capacity() > keep_at_most) return;  // the list of a whole scene's unloading goes
    list_.clear();
    spares_.push_back(std::move(list_));
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  static constexpr std::size_t keep_at_most = 4096;
  std::vector<std::vector<T>>& spares_;
  std::vector<T> list_;
};

// Index of a hook's list in lists_, list_index_ and a type's walk table. It is constexpr because
// frame() uses the result as a template argument.
constexpr int list_of(Behaviour::Hook h) { return h == Behaviour::hook_update ? 0 : h == Behaviour::hook_late_update ? 1 : 2; }
}  // namespace

World::World() : templates_(std::make_unique<Object>("[templates]")) {
  // The flag is written directly, so no activation pass and no callback runs for the template
  // root.
  templates_->active_self_ = false;
  templates_->world_ = this;
  current_world = this;
}

World::~World() {
  // Tear down without lifecycle callbacks into a half-destroyed world.
  for (auto& b : pending_start_) b.reset();
  roots_.clear();
  kept_.clear();
  templates_.reset();
  // A world constructed or stepped later may have taken the place; it must not be cleared then.
  if (current_world == this) current_world = nullptr;
}

World* World::current() { return current_world; }

Object* World::create(std::string name, Object* parent) { return adopt(std::make_unique<Object>(std::move(name)), parent); }

// Takes ownership and returns a plain pointer to the object. The object is linked into the tree
// before its activation is worked out, so an awake() that searches the world already finds it.
// Without a parent it counts as lying under an active one.
Object* World::adopt(std::unique_ptr<Object> obj, Object* parent) {
  Object* raw = obj.get();
  raw->attach_world(this);
  if (parent != nullptr) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  refresh_activation(&raw, 1, parent == nullptr || parent->active_in_hierarchy_);
  return raw;
}

// Links every root before activating any, so an awake() can find objects from anywhere in the
// batch, and every awake() of the batch comes before its first on_enable(). Entries must not be
// null.
void World::adopt_all(std::vector<std::unique_ptr<Object>> roots) {
  Borrowed<Object*> added(spare_objects_);
  for (auto& r : roots) {
    r->attach_world(this);
    added->push_back(r.get());
    roots_.push_back(std::move(r));
  }
  refresh_activation(added->data(), added->size(), true);
}

// Works in two passes: the first updates the flags of the whole subtree and collects what switched
// on or off, the second runs callbacks. No callback therefore sees a tree that is only partly
// refreshed.
void World::refresh_activation(Object* const* tops, std::size_t count, bool parent_active) {
  Borrowed<Object*> on(spare_objects_), off(spare_objects_);
  for (std::size_t i = 0; i < count; ++i) tops[i]->refresh_active_in_hierarchy(parent_active, *on, *off);
  on_hierarchy_changed(*on, *off);
}

// Hands over ownership of a root, or returns null when `obj` is in neither list. The search starts
// at the hint and wraps round: with 4 roots and a hint of 3 it tries 3, 0, 1, 2.
std::unique_ptr<Object> World::take_root(Object* obj) {
  for (auto* list : {&roots_, &kept_}) {
    std::size_t& hint = list == &roots_ ? root_hint_ : kept_hint_;
    const std::size_t n = list->size();
    // Destruction takes roots in order, so the next one is usually just past the last taken.
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (hint + k) % n;
      if ((*list)[i].get() != obj) continue;
      auto out = std::move((*list)[i]);
      if (flushing_) {
        // A hole until the end of the batch; erasing here would make unloading quadratic.
        roots_holes_ = true;
        hint = i + 1;
      } else {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing shifted the later roots down, so an old hint would no longer point just past the
        // last one taken.
        hint = 0;
      }
      return out;
    }
  }
  return nullptr;
}

// Must run once flushing is over, since the hints used during a batch count the holes as places.
void World::close_root_holes() {
  if (!roots_holes_) return;
  for (auto* list : {&roots_, &kept_}) std::erase_if(*list, [](const auto& r) { return r == nullptr; });
  roots_holes_ = false;
  root_hint_ = kept_hint_ = 0;
}

void World::put_root(std::unique_ptr<Object> obj) { roots_.push_back(std::move(obj)); }

// Moves the whole root, even when `obj` lies deep below it, because the lists own roots only.
// unload_scene() walks roots_ and not kept_, which is what carries the object over.
void World::keep_across_loads(Object* obj) {
  if (obj == nullptr) return;
  Object* root = obj->root();
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return;  // already kept
  kept_.push_back(std::move(*it));
  roots_.erase(it);
}

Object* World::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "/UI/Panel/Button" gives the head "UI" and the rest "Panel/Button". When the rest is not found
  // below one root, the search goes on to the next root of that name.
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto* list : {&roots_, &kept_})
    for (const auto& r : *list)
      if (r && r->name() == head && !r->destroy_pending_) {
        if (rest.empty()) return r.get();
        if (Object* found = r->find(rest)) return found;
      }
  return nullptr;
}

namespace {
// Depth first, parent before children. An inactive object hides its whole subtree, while one
// waiting for destruction is passed over itself but its children are still searched.
Object* find_tag_in(Object& o, std::string_view tag) {
  if (!o.active_in_hierarchy()) return nullptr;
  if (o.tag() == tag && !o.destroy_pending()) return &o;
  for (const auto& c : o.children())
    if (Object* f = find_tag_in(*c, tag)) return f;
  return nullptr;
}
void all_tag_in(Object& o, std::string_view tag, std::vector<Object*>& out) {
  if (!o.active_in_hierarchy()) return;
  if (o.tag() == tag && !o.destroy_pending()) out.push_back(&o);
  for (const auto& c : o.children()) all_tag_in(*c, tag, out);
}
}  // namespace

Object* World::find_with_tag(std::string_view tag) const {
  for (const auto* list : {&roots_, &kept_})
    for (const auto& r : *list)
      if (Object* f = r ? find_tag_in(*r, tag) : nullptr) return f;
  return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto* list : {&roots_, &kept_})
    for (const auto& r : *list)
      if (r) all_tag_in(*r, tag, out);
  return out;
}

// --- lifecycle -------------------------------------------------------------------------------

void World::on_hierarchy_changed(std::vector<Object*>& on, std::vector<Object*>& off) {
  // Children first, last behaviour first: the reverse of activation.
  for (auto it = off.rbegin(); it != off.rend(); ++it) {
    Object* o = *it;
    for (auto b = o->behaviours_.rbegin(); b != o->behaviours_.rend(); ++b) {
      // Sequences are stopped below even for a behaviour that was not running, so switching an
      // object off leaves none of them waiting.
      if ((*b)->running_) disable_behaviour(**b);
      (*b)->stop_all_sequences();
    }
    for (System* s : systems_) s->active_changed(*this, *o);
  }
  // Awaking is a stage of its own, so every awake() here precedes the first on_enable(). Weak
  // references are held because an awake() may remove behaviours that are still to come.
  Borrowed<Ref<Behaviour>> woken(spare_refs_);
  for (Object* o : on)
    for (auto& b : o->behaviours_)
      if (!b->awoken_) woken->emplace_back(b.get());
  for (auto& r : *woken)
    if (Behaviour* b = r.get(); b && b->object_->active_in_hierarchy_ && !b->awoken_) {
      // Set before the call, so an awake() that toggles its own object does not get awoken a
      // second time.
      b->awoken_ = true;
      b->awake();
    }
  for (Object* o : on) {
    if (!o->active_in_hierarchy_) continue;  // switched off again by an awake()
    // Walks by index and reads the size each time, because on_enable() may add a behaviour and
    // move the vector's storage.
    for (std::size_t i = 0; i < o->behaviours_.size(); ++i) {
      Behaviour& b = *o->behaviours_[i];
      if (b.enabled_ && b.awoken_ && !b.running_ && o->active_in_hierarchy_) enable_behaviour(b);
    }
    for (System* s : systems_) s->active_changed(*this, *o);
  }
}

// Brings up a single behaviour. The awake() is not tied to the object being active, only the
// enabling is, and enabled_ is read after awake() so that a behaviour can switch itself off there.
void World::wake_and_enable(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    b.awake();
  }
  if (b.enabled_ && !b.running_ && b.object_->active_in_hierarchy_) enable_behaviour(b);
}

void World::enable_behaviour(Behaviour& b) {
  b.running_ = true;
  // The frame's lists hold started behaviours only, so their walks need not ask.
  if (b.started_)
    join_lists(b);
  else
    pending_start_.emplace_back(&b);
  b.on_enable();
}

void World::disable_behaviour(Behaviour& b) {
  b.running_ = false;
  // An entry in pending_start_ is left where it is; run_pending_starts() skips it while running_
  // is false.
  leave_lists(b);
  b.on_disable();
}

void World::join_lists(Behaviour& b) {
  for (auto h : {Behaviour::hook_update, Behaviour::hook_late_update, Behaviour::hook_fixed_update}) {
    if (!(b.frame_hooks_->mask & h)) continue;
    const int l = list_of(h);
    if (b.list_index_[l] >= 0) continue;
    if (l == walking_) {
      // Waits beside the list until its walk ends, so the walk's storage never moves.
      b.list_index_[l] = static_cast<std::int32_t>(lists_[l].size() + joining_.size());
      joining_.push_back(&b);
    } else {
      b.list_index_[l] = static_cast<std::int32_t>(lists_[l].size());
      lists_[l].push_back(&b);
    }
  }
}

// Empties the slot instead of erasing it, so other indices and a walk in progress stay valid. An
// index past the list's end refers to joining_: 12 with a list of 10 means joining_[2].
void World::leave_lists(Behaviour& b) {
  for (int l = 0; l < 3; ++l) {
    if (b.list_index_[l] < 0) continue;
    const auto at = static_cast<std::size_t>(b.list_index_[l]);
    (at < lists_[l].size() ? lists_[l][at] : joining_[at - lists_[l].size()]) = nullptr;
    b.list_index_[l] = -1;
    list_dirty_[l] = true;
  }
}

// Repeats until nothing is pending, so a behaviour enabled by another's start() is started in this
// same call. One disabled and enabled again before its start has two entries, and started_ makes
// the second do nothing.
void World::run_pending_starts() {
  while (!pending_start_.empty()) {
    std::vector<Ref<Behaviour>> due;
    due.swap(pending_start_);
    pending_start_.swap(spare_starts_);  // the last batch's buffer: a steady frame allocates nothing
    for (auto& r : due)
      if (Behaviour* b = r.get(); b && b->running_ && !b->started_) {
        b->started_ = true;
        // Joins before start() runs, so a start() that disables its own behaviour finds it in the
        // lists and takes it out again.
        join_lists(*b);
        b->start();
      }
    due.clear();
    if (due.capacity() > spare_starts_.capacity()) spare_starts_.swap(due);
  }
}

template <int l>
void World::run_list() {
  // Behaviours that join during the walk run from the next frame on; one that leaves empties
  // its slot, read afresh after every call.
  walking_ = l;
  // The pointer may be held for the whole walk because joiners wait in joining_ and compact_list()
  // refuses the list being walked.
  Behaviour* const* const list = lists_[l].data();
  const std::size_t n = lists_[l].size();
  for (std::size_t i = 0; i < n;) {
    Behaviour* b = list[i];
    if (b == nullptr) {
      ++i;
      continue;
    }
    const FrameHooks* type = b->frame_hooks_;
    if (i + 1 < n && list[i + 1] != nullptr && list[i + 1]->frame_hooks_ == type) {
      // The walk function returns the index to go on from, so a run of two or more costs one
      // indirect call here.
      i = type->walk[l](list, i, n);  // a run of one type, called directly (inlined where seen)
      continue;
    }
    if constexpr (l == 0)
      b->update();
    else if constexpr (l == 1)
      b->late_update();
    else
      b->fixed_update();
    ++i;
  }
  walking_ = -1;
  if (!joining_.empty()) {
    // Appended with any emptied slots and before compaction, or the indices given out by
    // join_lists() would be wrong.
    lists_[l].insert(lists_[l].end(), joining_.begin(), joining_.end());
    joining_.clear();
  }
  compact_list(l);
}

// Closes gaps in place and keeps the order: [A, empty, C] becomes [A, C], and C's index goes from
// 2 to 1.
void World::compact_list(int l) {
  if (!list_dirty_[l] || l == walking_) return;
  auto& list = lists_[l];
  std::size_t w = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] != nullptr) {
      list[i]->list_index_[l] = static_cast<std::int32_t>(w);
      list[w++] = list[i];
    }
  list.resize(w);
  list_dirty_[l] = false;
}

std::size_t World::behaviour_count(Behaviour::Hook h) const {
  const int l = list_of(h);
  std::vector<const Behaviour*> all;
  for (const auto* list : {&lists_[l], l == walking_ ? &joining_ : nullptr})
    if (list != nullptr)
      for (const Behaviour* b : *list)
        if (b != nullptr) all.push_back(b);
  // Enabled ones that have not started yet join when they do.
  for (const auto& r : pending_start_)
    if (const Behaviour* b = r.get(); b && b->running_ && !b->started_ && (b->frame_hooks_->mask & h)) all.push_back(b);
  // A behaviour can be in pending_start_ twice, so duplicates are removed before counting.
  std::sort(all.begin(), all.end());
  return static_cast<std::size_t>(std::unique(all.begin(), all.end()) - all.begin());
}

// --- destruction -----------------------------------------------------------------------------

void World::destroy(Object* obj) {
  if (obj == nullptr || obj->destroy_pending_) return;
  // The object stays in the tree until flush_destroyed(), but searches pass over it from here on,
  // and a second request is ignored.
  obj->destroy_pending_ = true;
  destroy_queue_.emplace_back(obj);
}

void World::destroy(Behaviour* b) {
  // There is no pending mark here, so one behaviour may be queued twice; the second reference is
  // empty by the time it is reached.
  if (b != nullptr) destroy_behaviour_queue_.emplace_back(b);
}

namespace {
void collect_subtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (auto& c : o.children()) collect_subtree(*c, out);
}
}  // namespace

// Deactivates first, so on_disable() comes before on_destroy(). The subtree is unlinked and freed
// only after the callbacks of all its objects, which can therefore still reach their parents.
void World::destroy_now(Object& obj) {
  if (obj.active_in_hierarchy_) {
    obj.active_self_ = false;
    Object* top = &obj;
    refresh_activation(&top, 1, false);
  }
  Borrowed<Object*> subtree(spare_objects_);
  collect_subtree(obj, *subtree);
  // The list has parents before children, so walking it backwards destroys children first.
  for (auto it = subtree->rbegin(); it != subtree->rend(); ++it) {
    for (auto& b : (*it)->behaviours_) {
      b->stop_all_sequences();
      if (b->awoken_) {
        // Cleared before the call so on_destroy() runs once; a behaviour that never awoke does not
        // get it.
        b->awoken_ = false;
        b->on_destroy();
      }
    }
    for (System* s : systems_) s->object_destroyed(*this, **it);
  }
  std::unique_ptr<Object> owned;
  if (Object* p = obj.parent_) {
    auto& sib = p->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == &obj; });
    if (it != sib.end()) {
      owned = std::move(*it);
      sib.erase(it);
    }
  } else {
    owned = take_root(&obj);
  }
  // `owned` frees the subtree here; every Ref to it is empty from now on.
}

void World::destroy_behaviour_now(Behaviour& b) {
  if (b.running_) disable_behaviour(b);
  b.stop_all_sequences();
  if (b.awoken_) {
    b.awoken_ = false;
    b.on_destroy();
  }
  auto& list = b.object_->behaviours_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &b; });
  if (it != list.end()) list.erase(it);
}

void World::flush_destroyed() {
  flushing_ = true;
  // Destruction steps may destroy more; loop until the queues settle.
  while (!destroy_queue_.empty() || !destroy_behaviour_queue_.empty()) {
    std::vector<Ref<Behaviour>> bs;
    // Swapped out so that callbacks can queue more without disturbing this loop. Behaviours go
    // before objects in each round, and an object already freed along with its parent leaves an
    // empty reference.
    bs.swap(destroy_behaviour_queue_);
    for (auto& r : bs)
      if (Behaviour* b = r.get()) destroy_behaviour_now(*b);
    std::vector<Ref<Object>> os;
    os.swap(destroy_queue_);
    for (auto& r : os)
      if (Object* o = r.get()) destroy_now(*o);
  }
  flushing_ = false;
  close_root_holes();
  for (int l = 0; l < 3; ++l) compact_list(l);
}

void World::remove_system(System* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// --- scenes ----------------------------------------------------------------------------------

void World::load_scene(int index) { pending_scene_ = index; }

// Playing 2 after coming from 1, a failed load of 3 returns 2, and a failed restart of 2 returns
// 1. The result is negative when there is nowhere to go back to.
int World::fallback_scene(int failed) const {
  // A scene loaded again (a restart, the next level) goes back one scene further.
  if (active_scene_ >= 0 && active_scene_ != failed) return active_scene_;
  return came_from_ != failed ? came_from_ : -1;
}

void World::unload_scene() {
  // destroy() only queues, so the lists do not change while they are walked; the flush below then
  // empties the scene at once.
  for (auto& r : roots_) destroy(r.get());
  for (auto& t : templates_->children_) destroy(t.get());
  flush_destroyed();
}

bool World::load_scene_now(int index) {
  // Cleared first, so a load_scene() called by a callback during this load is kept for a later
  // frame.
  pending_scene_ = -1;
  const int from = active_scene_;
  unload_scene();
  if (!loader_) {
    log_error("no scene loader is set; cannot load scene ", index);
    return false;
  }
  if (!loader_->load(*this, index)) {
    log_error("scene ", index, " failed to load");
    // The player goes back to the scene they came from, as it starts, rather than into an
    // empty world with nothing to press. The loader leaves the world untouched when it fails.
    const int back = fallback_scene(index);
    // Cleared after fallback_scene() has read it, and left at -1 if the fallback fails too.
    active_scene_ = -1;
    if (back < 0) return false;
    if (!loader_->load(*this, back)) {
      log_error("scene ", back, " failed to load as well");
      return false;
    }
    log_warning("back to scene ", back, ", where the player came from");
    active_scene_ = back;
    ++scenes_loaded_;
    for (System* s : systems_) s->scene_loaded(*this);
    // False even though a scene is now running, because it is not the one asked for.
    return false;
  }
  // A restart keeps the earlier origin: after going from 1 to 2, loading 2 again leaves came_from_
  // at 1.
  if (from != index) came_from_ = from;
  active_scene_ = index;
  ++scenes_loaded_;
  for (System* s : systems_) s->scene_loaded(*this);
  return true;
}

// --- contacts --------------------------------------------------------------------------------

void World::dispatch_contact(ContactPhase phase, Object& receiver, const Contact& other) {
  if (!receiver.active_in_hierarchy_) return;
  Borrowed<Ref<Behaviour>> targets(spare_refs_);
  // Awoken is enough: a disabled behaviour on an active object receives contacts too. The copy
  // lets callbacks add or remove behaviours.
  for (auto& b : receiver.behaviours_)
    if (b->awoken_) targets->emplace_back(b.get());
  for (auto& r : *targets) {
    Behaviour* b = r.get();
    if (b == nullptr || !receiver.active_in_hierarchy_) continue;
    switch (phase) {
      case ContactPhase::trigger_enter:
        b->on_trigger_enter(other);
        break;
      case ContactPhase::trigger_stay:
        b->on_trigger_stay(other);
        break;
      case ContactPhase::trigger_exit:
        b->on_trigger_exit(other);
        break;
      case ContactPhase::collision_enter:
        b->on_collision_enter(other);
        break;
      case ContactPhase::collision_exit:
        b->on_collision_exit(other);
        break;
    }
  }
}

// --- the frame -------------------------------------------------------------------------------

void World::physics_steps() {
  // Time left over carries into the next frame: 0.05 s at a step of 0.02 s runs two steps and
  // leaves 0.01 s. The small slack keeps rounding from putting off a step that is due. fixed_delta
  // must be above zero, or the loop would not end.
  physics_accumulator_ += time_.delta;
  while (physics_accumulator_ + 1e-9 >= time_.fixed_delta) {
    physics_accumulator_ -= time_.fixed_delta;
    time_.fixed_time += time_.fixed_delta;
    // While this is set, Time::dt() gives the length of a physics step instead of the frame's.
    time_.in_fixed_step = true;
    run_pending_starts();
    run_list<list_of(Behaviour::hook_fixed_update)>();
    for (System* s : systems_) s->physics_step(*this);
    scheduler_.resume_physics_waiters();
    time_.in_fixed_step = false;
  }
}

void World::frame(double real_seconds) {
  current_world = this;
  // A stall of 0.5 s counts as a third of a second with the default cap, and a negative time as
  // zero. Scaling comes after the cap, so a high time scale can still make the scaled delta
  // longer.
  const double real = std::clamp(real_seconds, 0.0, time_.max_delta);
  time_.unscaled_delta = real;
  time_.delta = real * time_.time_scale;
  time_.unscaled_time += real;
  time_.time += time_.delta;
  ++time_.frame;
  // resume_due() sets these again, but input, physics and updates run before it and would
  // otherwise see the last frame's clocks.
  scheduler_.scaled_now = time_.time;
  scheduler_.real_now = time_.unscaled_time;

  for (System* s : systems_) s->input(*this);
  physics_steps();
  run_pending_starts();
  run_list<list_of(Behaviour::hook_update)>();
  // Sequences resume between the two walks, so late_update() sees what they changed in this frame.
  scheduler_.resume_due(time_.time, time_.unscaled_time);
  run_list<list_of(Behaviour::hook_late_update)>();
  for (System* s : systems_) s->after_updates(*this);
  for (System* s : systems_) s->render(*this);
  // Comes after rendering, so objects destroyed during the frame are still there for the systems'
  // turns above, and before the scene change, when no list is being walked.
  flush_destroyed();
  if (pending_scene_ >= 0) load_scene_now(pending_scene_);
  for (System* s : systems_) s->end_frame(*this);
}

// Keeps one pointer for each type and replaces an earlier one. The world does not own the
// facility, so the provider must keep it alive while it can be looked up.
void World::provide_facility(const std::type_info& type, void* facility) {
  for (auto& [t, f] : facilities_)
    if (*t == type) {
      f = facility;
      return;
    }
  facilities_.emplace_back(&type, facility);
}

void* World::find_facility(const std::type_info& type) const {
  // Comparing addresses is a shortcut; one type may have several type_info objects, so unequal
  // addresses still need the full comparison.
  for (const auto& [t, f] : facilities_)
    if (t == &type || *t == type) return f;
  return nullptr;
}

}  // namespace bw
