#pragma once
#include <vector>

#include "game/audio/heard.hpp"
#include "game/gameplay/level_door.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Animator;
class NavMeshAgent;
}  // namespace bw

namespace brightwood {

enum class PatrolState : int { Idle = 0, walk = 1, Run = 2, Attack = 3, Die = 4, Chase = 5, Retrieve = 6 };

// A watcher who must not catch the player: walks its round of patrol points (if it has any)
// until it notices the player within a distance, chases over the navigation mesh, takes an
// attack pose when close, gives up when the player is far or has slipped out through an exit
// (and goes back to its round), and on touching the player plays the capture scene and raises
// isFailed, which the gameplay controller turns into one level failure.
class Patrol : public bw::Behaviour, public HeardWatcher {
 public:
  static inline bw::Ref<Patrol> ptrl;
  // Shared with the flag the gameplay controller polls.
  static inline bool& isFailed = LevelFailSource::isFailed;

  std::vector<bw::Ref<bw::Object>> points;
  int destPoint = 0;
  float StartChaseDistance = 0, LoseDistance = 0, AttackRange = 0;
  int health = 100;
  float ChaseSpeed = 5;
  bw::Ref<bw::Animator> Anim;
  bw::Ref<bw::Object> neighbour_cutScene;
  bw::Ref<bw::Object> npc_cam;
  std::vector<bw::Ref<bw::Object>> controls;
  bw::Ref<bw::Object> player;
  PatrolState AIState = PatrolState::Idle;
  bool heard_chasing() const override {
    return active_and_enabled() &&
           (AIState == PatrolState::Chase || AIState == PatrolState::Run || AIState == PatrolState::Attack);
  }
  bool isDead = false;

  void awake() override;
  void start() override;
  void fixed_update() override;
  void on_trigger_enter(const bw::Contact& c) override;

  void Retrieve();
  void Chase();
  void stop_chasing();
  void RangeAttacks();
  void OnHit();

  static void describe(bw::TypeBuilder<Patrol>& t);

 private:
  bw::NavMeshAgent* agent() const;
  void follow_up();
  // Onto the round of patrol points, or standing in the calm state without one; resume goes
  // back to the point it was heading for.
  void patrol_or_stand(bool resume);
  void bools(const char* on, const char* off);
  bw::Sequence afterExit();
  bw::Sequence captured();
  bw::Sequence destroyLater();
  bw::Ref<bw::NavMeshAgent> agent_;
};

}  // namespace brightwood
