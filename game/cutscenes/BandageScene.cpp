/*
 * Plays the vet scene from start, which reads the dog choice, launches the timed sequence and
 * turns the gameplay camera off. The sequence places the dog with its bandage, swaps the two set
 * pieces and then completes the level.
 */
#include "game/cutscenes/BandageScene.hpp"

#include "game/cutscenes/showScratches.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

void BandageScene::start() {
  read_selected_dog();
  start_sequence(play());
  if (Gameplay_Script_Handler* g = controller(*this, "Camera_main"))
    if (bw::Camera* c = g->Camera_main.get()) c->set_enabled(false);
  kit::set_active(PreviousDog, false);
}

bw::Sequence BandageScene::play() {
  // If no dog is placed, or it has no showScratches, only the bandage is skipped; the timing and
  // the win go on as usual.
  if (bw::Object* d = place_dog())
    if (auto* s = d->get_in_children<showScratches>(true)) {
      // The flag is set before the behaviour is enabled, so it is already in place for whatever
      // runs on enabling.
      s->showBandage = true;
      s->set_enabled(true);
    }
  co_await wait(delay1);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(delay2);

  kit::set_active(scene2, false);
  kit::set_active(Boy, false);
  // The win comes after both waits: with delays of 4 and 3 it is asked for about 7 seconds into
  // the sequence.
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) {
    kit::set_active(g->gp_2, false);
    g->level_complete_dailoug(1.0f);
  }
}

void BandageScene::describe(bw::TypeBuilder<BandageScene>& t) {
  using S = BandageScene;
  describe_dog(t);
  t.field<&S::PreviousDog>("PreviousDog", "the dog that came in, hidden as the scene starts (optional)");
  t.field<&S::Boy>("Boy", "the son, hidden at the end (optional)");
  t.field<&S::scene1>("scene1", "the treatment");
  t.field<&S::scene2>("scene2", "the bandaged dog");
  t.field<&S::delay1>("delay1", "seconds of the treatment");
  t.field<&S::delay2>("delay2", "seconds before the level is won");
}

BW_REGISTER_TYPE(BandageScene);

}  // namespace brightwood
