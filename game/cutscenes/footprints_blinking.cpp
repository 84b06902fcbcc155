/*
 * Lights a row of footprints by swapping material names, one pair every 0.35 seconds. play()
 * checks its lists once and then loops without end, so it stops only when the engine ends the
 * sequence as the object is deactivated.
 */
#include "game/cutscenes/footprints_blinking.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

namespace {
// An empty reference is skipped, so a pair with one renderer unset still lights the other.
void give(const bw::Ref<bw::MeshRenderer>& r, const std::string& material) {
  if (bw::MeshRenderer* m = r.get()) m->material = material;
}
}  // namespace

bw::Sequence footprints_blinking::play() {
  // Without a pair to light the loop would never wait.
  if (footprints.size() < 2 || matLeft.size() < 2 || matRight.size() < 2) {
    bw::log_warning(object()->path(), ": footprints_blinking needs a pair of footprints and two materials a side (",
                    footprints.size(), " footprints, ", matLeft.size(), " left, ", matRight.size(), " right)");
    co_return;
  }
  for (;;) {
    // Steps by pairs and leaves out an odd last footprint: with five, i is 0 and 2, and index 4 is
    // never lit.
    for (std::size_t i = 0; i + 1 < footprints.size(); i += 2) {
      give(footprints[i], matLeft[1]);
      give(footprints[i + 1], matRight[1]);
      co_await wait(0.35);
      // The pair goes back to normal before the next one is lit, so the light seems to walk along
      // the row.
      give(footprints[i], matLeft[0]);
      give(footprints[i + 1], matRight[0]);
    }
  }
}

void footprints_blinking::describe(bw::TypeBuilder<footprints_blinking>& t) {
  using S = footprints_blinking;
  t.field<&S::footprints>("footprints", "the footprints in walking order, left and right alternating");
  t.field<&S::matLeft>("matLeft", "left footprint materials: normal, lit");
  t.field<&S::matRight>("matRight", "right footprint materials: normal, lit");
}

BW_REGISTER_TYPE(footprints_blinking);

}  // namespace brightwood
