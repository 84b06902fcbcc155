#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/scene/contact.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/sequence.hpp"

namespace bw {

class Object;
class World;
struct TypeInfo;
class Behaviour;

template <typename T>
constexpr std::uint8_t hook_mask();

// A behaviour type's per-frame hooks: which it overrides and, for each, a walk over a run of
// behaviours of exactly that type in a frame list, calling the hook directly (and inlined where
// it is visible) instead of through the virtual table.
struct FrameHooks {
  // Runs the hook of list[i] and of the behaviours after it while they are of the same type,
  // skipping empty slots; returns where it stopped.
  using Walk = std::size_t (*)(Behaviour* const* list, std::size_t i, std::size_t n);
  std::uint8_t mask = 0;
  Walk walk[3] = {nullptr, nullptr, nullptr};  // update, late_update, fixed_update
};

// Base of every behaviour and engine component. The lifecycle (written once, tested in
// tests/core/lifecycle_test.cpp):
//  - awake(): once, when the object is first active in the hierarchy (at load for active
//    objects, at first activation otherwise), before the first on_enable(). An object that is
//    never activated never wakes its behaviours. Within one activation every newly active
//    behaviour wakes before any of them is enabled, parents before children.
//  - on_enable(): every time the behaviour becomes enabled while its object is active.
//  - start(): once, before the behaviour's first frame update (at the beginning of the next
//    physics or update phase after it was first enabled).
//  - fixed_update() every physics step, update() every frame, late_update() after all frame
//    updates: only while enabled and active, in the order behaviours joined the frame: when
//    they started, or when they were enabled again after that. One enabled during a walk
//    joins it from the next frame on; one disabled during a walk is not called after that.
//  - on_disable(): when it stops being enabled-and-active. Deactivating the object (children
//    first) also ends every sequence of its behaviours; disabling only the behaviour stops its
//    frame callbacks but leaves its sequences running.
//  - on_destroy(): when destroyed (end of frame), after on_disable(), for woken behaviours only;
//    every Ref to it is empty afterwards.
//  - Trigger and collision callbacks reach every woken behaviour of an active object, enabled
//    or not, so a disabled behaviour can enable itself in response.
class Behaviour : public Handled {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  Object* object() const { return object_; }
  World* world() const { return world_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool e);
  bool active_and_enabled() const;
  const TypeInfo* type() const { return type_; }

  // Sequences started here belong to this behaviour.
  void start_sequence(Sequence seq);
  void stop_all_sequences();
  std::size_t running_sequences() const;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void fixed_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_trigger_stay(const Contact&) {}
  virtual void on_trigger_exit(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}
  virtual void on_collision_exit(const Contact&) {}

  enum Hook : std::uint8_t { hook_update = 1, hook_late_update = 2, hook_fixed_update = 4 };

 private:
  template <typename T, Hook H>
  static std::size_t walk_run(Behaviour* const* list, std::size_t i, std::size_t n) {
    const FrameHooks* const mine = &hooks_of<T>;
    for (Behaviour* b = list[i];;) {  // the caller chose list[i], a T
      T* t = static_cast<T*>(b);
      if constexpr (H == hook_update)
        t->T::update();
      else if constexpr (H == hook_late_update)
        t->T::late_update();
      else
        t->T::fixed_update();
      do {
        if (++i == n) return i;
        b = list[i];  // read after the call: a hook may have emptied the slot
      } while (b == nullptr);
      if (b->frame_hooks_ != mine) return i;
    }
  }

  // The hooks of type T, for behaviours made as exactly a T. The per-frame hooks a type
  // overrides must be public.
  template <typename T>
  static constexpr FrameHooks hooks_of = {
      hook_mask<T>(), {&walk_run<T, hook_update>, &walk_run<T, hook_late_update>, &walk_run<T, hook_fixed_update>}};

 private:
  friend class Object;
  friend class World;
  friend class Scheduler;
  friend class TypeRegistry;
  friend struct Sequence::promise_type;
  template <typename T>
  friend struct TypeBuilder;

  void sequence_finished(std::uint32_t slot);

  // The frame's walk reads frame_hooks_, and update() reaches the world's time through world_
  // without touching the object.
  Object* object_ = nullptr;
  World* world_ = nullptr;  // the object's world, set with it
  const TypeInfo* type_ = nullptr;
  std::int32_t list_index_[3] = {-1, -1, -1};
  std::uint32_t sequences_ = 0;  // first scheduler slot of the top-level sequences, linked there
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // on_enable ran and on_disable has not yet
  const FrameHooks* frame_hooks_ = &no_frame_hooks;
  static constexpr FrameHooks no_frame_hooks{};

 public:
  std::uint8_t hooks() const { return frame_hooks_->mask; }
};

// Which per-frame hooks T overrides; a behaviour joins only the lists it needs.
template <typename T>
constexpr std::uint8_t hook_mask() {
  std::uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) m |= Behaviour::hook_update;
  if constexpr (!std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>) m |= Behaviour::hook_late_update;
  if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>) m |= Behaviour::hook_fixed_update;
  return m;
}

}  // namespace bw
