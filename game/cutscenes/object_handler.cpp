/*
 * Answers the player's touch on a trigger volume: it hides the clue, runs a cutscene and then
 * shows the next task or wins the level. on_trigger_enter() does the immediate part once, guarded
 * by fired_, and starts play() for everything that takes time. The flags choose the ending:
 * isFinal wins the level, level5 adds the catch before that win, and level4 or mode2 ends a clue
 * that is not final without showing a task.
 */
#include "game/cutscenes/object_handler.hpp"

#include "game/cutscenes/cutscene_listeners.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

void object_handler::on_trigger_enter(const bw::Contact& c) {
  // Its volume goes off below; a contact already on its way must not start a second run.
  if (fired_ || !c.compare_tag("Player")) return;
  fired_ = true;
  if (!level1)
    if (auto* mesh = object()->get<bw::MeshRenderer>()) mesh->set_enabled(false);
  // child(0) needs a child to exist, hence the count; only the first one is hidden.
  if (object()->child_count() > 0) object()->child(0)->set_active(false);
  // Only the collider goes off, not the whole object, since deactivating that would end the
  // sequence started below.
  if (auto* box = object()->get<bw::BoxCollider>()) box->set_enabled(false);
  start_sequence(play());
}

bw::Sequence object_handler::play() {
  if (level1) {
    // The first level waits twice: with wait3 at 3, the success animation starts after 2 seconds
    // and the cutscene 3 seconds later. At 1 or less the animation starts at once.
    if (wait3 - 1 > 0) co_await wait(wait3 - 1);
    set_bool(object_on.get(), "success", true);
  }
  co_await wait(wait3);

  kit::set_active(cut_scene, true);
  kit::set_active(object_off, false);
  co_await wait(wait1);

  // The next clue is switched on while the cutscene still covers the scene, wait2 seconds before
  // it ends.
  kit::set_active(object_on, true);
  kit::set_active(footprints_on, true);
  kit::set_active(footprints_off, false);
  kit::set_active(next_trigger, true);
  co_await wait(wait2);

  kit::set_active(cut_scene, false);
  if (!isFinal) {
    if (level4 || mode2) co_return;
    // The cast gives null both when no listener is current and when it is of another type; either
    // way a warning takes the place of the task.
    auto* tasks = dynamic_cast<LevelTaskListener*>(LevelTaskListener::current.get());
    if (tasks != nullptr)
      tasks->ShowTask();
    else
      bw::warn_unanswered(this, "LevelTaskListener.current.ShowTask");
    co_return;
  }
  if (level5) {
    if (bw::Object* g = gangster.get()) {
      // The volume goes off and the mover stops before the gangster is shifted 2 units along x, so
      // his path does not carry him on while he lies there.
      if (auto* volume = g->get<bw::SphereCollider>()) volume->set_enabled(false);
      if (bw::SplineMover* m = mover_of(g)) m->stop();
      g->translate({2, 0, 0});
      set_bool(g, "lying", true);
    }
    kit::set_active(gangster_cam, true);
    // Gives the camera 2.5 seconds on the catch before the level is won.
    co_await wait(2.5);
  }
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) {
    kit::set_active(g->gp_2, false);
    g->level_complete_dailoug(0);
  }
}

void object_handler::describe(bw::TypeBuilder<object_handler>& t) {
  using S = object_handler;
  t.field<&S::object_on>("object_on", "switched on after the cutscene (optional)");
  t.field<&S::object_off>("object_off", "switched off as the cutscene starts (optional)");
  t.field<&S::next_trigger>("next_trigger", "the next clue (optional)");
  t.field<&S::cut_scene>("cut_scene", "the cutscene (optional)");
  t.field<&S::footprints_on>("footprints_on", "footprints switched on (optional)");
  t.field<&S::footprints_off>("footprints_off", "footprints switched off (optional)");
  t.field<&S::gangster>("gangster", "the gangster caught in the fifth level");
  t.field<&S::gangster_cam>("gangster_cam", "camera on the caught gangster");
  t.field<&S::wait1>("wait1", "seconds of the cutscene before the next clue");
  t.field<&S::wait2>("wait2", "seconds before the cutscene ends");
  t.field<&S::wait3>("wait3", "seconds before the cutscene starts");
  t.field<&S::isFinal>("isFinal", "the last object: win the level");
  t.field<&S::level1>("level1", "first level: the mesh stays and object_on celebrates");
  t.field<&S::level4>("level4", "fourth level: no next task is shown");
  t.field<&S::level5>("level5", "fifth level: the gangster is caught before the win");
  t.field<&S::mode2>("mode2", "second mode: no next task is shown");
}

BW_REGISTER_TYPE(object_handler);

}  // namespace brightwood
