/*
 * Runs a state machine in the physics step, driven by the distance to the player. fixed_update
 * first picks the state, then follow_up gives the navigation agent and the animator what that
 * state needs, so a change takes effect in the same step. Triggers cut in from outside: an exit
 * ends the pursuit, and touching the player starts the capture sequence. The stored escape value
 * links the two paths: an exit sets it to 1, and a calm watcher starts no chase while it stays so.
 */
#include "game/actors/Patrol.hpp"

#include "game/actors/actor_util.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/nav/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

// The names follow the enumerators' order, 0 to 6, so a new state needs its name at the matching
// place.
BW_ENUM_NAMES(brightwood::PatrolState, "Idle", "walk", "Run", "Attack", "Die", "Chase", "Retrieve");

namespace brightwood {

bw::NavMeshAgent* Patrol::agent() const { return agent_.get(); }

void Patrol::awake() {
  if (ptrl) return;
  ptrl = this;
  // The first watcher of a scene: a give-up stored by an earlier play (a level that ended with
  // "escape" at 1) means nothing here, and a watcher whose lose distance the house never
  // exceeds would otherwise never chase.
  actors::prefs(*world()).set_int(Keys::escape, 0);
}

void Patrol::start() {
  agent_ = object()->get<bw::NavMeshAgent>();
  Anim = object()->get<bw::Animator>();
  if (bw::NavMeshAgent* a = agent()) {
    a->auto_braking = false;
    // This pace lasts only until the states set their own: 2 on the round, ChaseSpeed in a chase.
    a->speed = 2.5f;
  }
}

void Patrol::bools(const char* on, const char* off) {
  if (bw::Animator* a = Anim.get()) {
    a->set_bool(on, true);
    a->set_bool(off, false);
  }
}

// Heads for the point at destPoint and then advances the index, so destPoint is one ahead of the
// point being walked to. With three points and destPoint 2, it walks to point 2 and leaves 0. An
// empty entry is passed over without a new destination.
void Patrol::Retrieve() {
  if (points.empty()) return;
  if (bw::Object* p = points[static_cast<std::size_t>(destPoint) % points.size()].get())
    if (bw::NavMeshAgent* a = agent()) a->set_destination(p->position());
  destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void Patrol::Chase() { bools("Run", "Walk"); }

void Patrol::patrol_or_stand(bool resume) {
  if (points.empty()) {
    // Run without points is the calm state: fixed_update still looks for the player from it, and
    // follow_up settles the agent to walking pace on arrival.
    AIState = PatrolState::Run;
    return;
  }
  // Back on the round at walking pace, from the point it was heading for.
  AIState = PatrolState::Retrieve;
  if (bw::NavMeshAgent* a = agent()) {
    a->stopping_distance = 0;
    a->speed = 2;
  }
  bools("Walk", "Run");
  const int n = static_cast<int>(points.size());
  // Steps back one, because Retrieve has already advanced the index. Adding n keeps the result
  // from going negative: with n = 3 and destPoint 0, -1 % 3 is -1, which becomes 2.
  if (resume) destPoint = ((destPoint - 1) % n + n) % n;
  Retrieve();
}

void Patrol::stop_chasing() {
  if (bw::NavMeshAgent* a = agent()) a->stopping_distance = 0;
  bools("Walk", "Run");
}

void Patrol::RangeAttacks() {
  const bw::Object* p = player.get();
  if (p == nullptr) return;
  bw::Vec3 to = p->position() - object()->position();
  // Dropping the height difference keeps the watcher upright while it turns. The length check
  // below avoids normalizing a zero vector when the player is straight above or below.
  to.y = 0;
  if (glm::length(to) > 1e-5f) object()->set_rotation(glm::quatLookAtLH(glm::normalize(to), bw::Vec3(0, 1, 0)));
}

void Patrol::fixed_update() {
  const bw::Object* p = player.get();
  if (isDead || p == nullptr) return;
  const float d = glm::distance(object()->position(), p->position());
  bw::NavMeshAgent* a = agent();
  bw::Preferences& prefs = actors::prefs(*world());
  switch (AIState) {
    case PatrolState::Chase:
      if (d > LoseDistance) {
        if (a != nullptr) a->stopping_distance = 0;
        AIState = PatrolState::Run;
        bools("Walk", "Run");
        if (!points.empty()) patrol_or_stand(true);
      } else if (a != nullptr && d < a->stopping_distance) {
        AIState = PatrolState::Attack;
        bools("Shoot", "Run");
      }
      break;
    case PatrolState::Run:
    case PatrolState::Retrieve:
      // Having escaped through an exit, the player can stand within range without being chased
      // until the stored value is cleared.
      if (d < StartChaseDistance && prefs.get_int(Keys::escape, 0) != 1) {
        AIState = PatrolState::Chase;
        if (a != nullptr) {
          a->stopping_distance = AttackRange;
          a->speed = ChaseSpeed;
        }
      }
      break;
    case PatrolState::Idle:
      // A watcher with a round starts walking it as soon as it is about.
      patrol_or_stand(false);
      break;
    case PatrolState::Attack:
      // The extra unit keeps the pose from flickering at the edge: with AttackRange 2, the attack
      // starts below 2 and ends only beyond 3.
      if (d > AttackRange + 1) {
        AIState = PatrolState::Chase;
        bools("Run", "Shoot");
        Chase();
      }
      break;
    default:
      break;
  }
  // The escape lapses once the player is farther than LoseDistance, whatever the state, and a
  // later approach can start a chase again.
  if (d > LoseDistance) prefs.set_int(Keys::escape, 0);
  follow_up();
}

void Patrol::follow_up() {
  bw::NavMeshAgent* a = agent();
  switch (AIState) {
    case PatrolState::Retrieve:
      // The next point once this one is reached: sending it on every step would leave it
      // turning on the spot.
      if (a != nullptr && !a->path_pending() && a->remaining_distance() < 0.5f) Retrieve();
      break;
    case PatrolState::Chase:
      if (a != nullptr && player) a->set_destination(player->position());
      Chase();
      break;
    case PatrolState::Run:
      if (a != nullptr && !a->path_pending() && a->remaining_distance() < 0.5f) {
        a->speed = 2;
        bools("Walk", "Run");
      }
      break;
    default:
      break;
  }
}

void Patrol::on_trigger_enter(const bw::Contact& c) {
  if (isDead || c.object == nullptr) return;
  if (c.compare_tag("Exit")) {
    if (bw::NavMeshAgent* a = agent()) a->stopping_distance = 0;
    AIState = PatrolState::Run;
    actors::prefs(*world()).set_int(Keys::escape, 1);
    bools("Idle", "Run");
    // Replaces the Run state set above with Retrieve when there is a round to return to.
    if (!points.empty()) patrol_or_stand(true);
    start_sequence(afterExit());
    return;
  }
  if (!kit::is_player(c)) return;
  if (bw::NavMeshAgent* a = agent()) a->speed = 0;
  bools("Idle", "Run");
  for (const auto& g : controls) kit::set_active(g, false);
  // Placed before it is switched on, so the capture scene opens where the watcher stands.
  if (bw::Object* scene = neighbour_cutScene.get()) scene->set_position(object()->position());
  kit::set_active(npc_cam, false);
  kit::set_active(neighbour_cutScene, true);
  start_sequence(captured());
}

// Holds the Idle flag for one frame, then swaps it for Walk and applies the current state at once.
bw::Sequence Patrol::afterExit() {
  co_await bw::next_frame();
  bools("Walk", "Idle");
  follow_up();
}

bw::Sequence Patrol::captured() {
  co_await bw::wait(3);
  kit::set_active(neighbour_cutScene, false);
  isFailed = true;
  // The sequence ends with the behaviour; nothing may run after these two.
  bw::World* w = world();
  bw::Object* self = object();
  w->destroy(this);
  w->destroy(self);
}

namespace {

// Holds a reference and looks it up again after the wait, as the object may have been destroyed
// meanwhile.
bw::Sequence destroy_after(bw::Ref<bw::Object> o, double seconds) {
  co_await bw::wait(seconds);
  if (bw::Object* obj = o.get()) obj->world()->destroy(obj);
}

}  // namespace

void Patrol::OnHit() {
  if (bw::Animator* a = Anim.get()) a->set_trigger("OnHit");
  // Each hit takes 100, so the default health of 100 falls to the first hit, while 250 takes
  // three: 150, 50, -50.
  health -= 100;
  if (health > 0) return;
  // From here on fixed_update and on_trigger_enter return early, so a dying watcher neither chases
  // nor captures.
  isDead = true;
  actors::switch_collider<bw::BoxCollider>(object(), false);
  if (bw::Animator* a = Anim.get()) a->play("Death");
  if (bw::Object* sound = actors::find_named(*world(), "DeathSound"))
    if (auto* s = sound->get<bw::AudioSource>()) s->play();
  bw::Object* self = object();
  // The wait outlives this behaviour, so another behaviour of the person carries it.
  bw::Behaviour* carrier = nullptr;
  for (const auto& b : self->behaviours())
    if (b.get() != this) carrier = b.get();
  // With a carrier the body stays five seconds after the death animation starts; without one it
  // goes at once.
  if (carrier != nullptr)
    carrier->start_sequence(destroy_after(self, 5));
  else
    world()->destroy(self);
  world()->destroy(this);
}

void Patrol::describe(bw::TypeBuilder<Patrol>& t) {
  using P = Patrol;
  t.field<&P::points>("points", "patrol points");
  t.field<&P::destPoint>("destPoint", "index of the next patrol point");
  t.field<&P::StartChaseDistance>("StartChaseDistance", "distance to the player that starts a chase");
  t.field<&P::LoseDistance>("LoseDistance", "distance that ends the chase");
  t.field<&P::AttackRange>("AttackRange", "distance that starts the attack pose");
  t.field<&P::health>("health", "hits of 100 take it");
  t.field<&P::ChaseSpeed>("ChaseSpeed", "agent speed while chasing");
  t.field<&P::neighbour_cutScene>("neighbour_cutScene", "the capture scene");
  t.field<&P::npc_cam>("npc_cam", "switched off when the capture scene starts");
  t.field<&P::controls>("controls", "control groups hidden at the capture");
  t.field<&P::player>("player", "the player watched");
  t.field<&P::AIState>("AIState", "initial state");
  t.handler<&P::Retrieve>("Retrieve");
  t.handler<&P::stop_chasing>("stop_chasing");
  t.handler<&P::RangeAttacks>("RangeAttacks");
  t.handler<&P::OnHit>("OnHit");
}

BW_REGISTER_TYPE(Patrol);

}  // namespace brightwood
