#pragma once

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// On the dog of the destruction levels: every breakable object it first hits counts for the
// level's tasks, shows a slogan and pays its reward in coins on screen (the gameplay controller
// stores them when the level completes).
class CollisionHandler : public bw::Behaviour {
 public:
  int levelCoins = 0;
  int totalCoins = 0;
  bw::Ref<bw::Object> Coin_Anim;
  bw::Ref<bw::Object> Coin_Panel;

  void on_enable() override;
  void on_trigger_enter(const bw::Contact& c) override;
  void on_collision_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<CollisionHandler>& t);

 private:
  void hit(const bw::Contact& c);
  bw::Sequence firstChildOff(bw::Ref<bw::Object> hit_object);
};

}  // namespace brightwood
