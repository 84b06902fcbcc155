#pragma once
#include <string>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// An obstacle that counts the player's hits up to max_collisons and shows each on the counter.
class Collison_count : public bw::Behaviour {
 public:
  int Count = 0;
  int Destroy_point = 0;
  int max_collisons = 3;
  std::string NameofObj;
  bool isDestroyed = false;

  void on_trigger_enter(const bw::Contact& c) override;
  void on_collision_enter(const bw::Contact& c) override;
  static void describe(bw::TypeBuilder<Collison_count>& t);

 private:
  void hit(const bw::Contact& c);
};

}  // namespace brightwood
