/*
 * Turns the first contact with an object carrying ObjectType into task progress, a slogan and
 * coins. Trigger and collision contacts share hit(), which marks the object so that later contacts
 * are dropped. levelCoins and totalCoins are running figures for the display and the controller's
 * earned_coins; on_enable() resets both, and the stored balance is read but not written here.
 */
#include "game/actors/CollisionHandler.hpp"

#include <limits>

#include "game/actors/actor_util.hpp"
#include "game/levels/Level_Model_Destruction.hpp"
#include "game/levels/ObjectType.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void CollisionHandler::on_enable() {
  levelCoins = 0;
  // The total starts from the balance the garage spends, into which the level's coins are paid
  // when it completes, so what the HUD shows is what the player will have.
  totalCoins = stored::coins(actors::prefs(*world()));
}

void CollisionHandler::on_trigger_enter(const bw::Contact& c) { hit(c); }
void CollisionHandler::on_collision_enter(const bw::Contact& c) { hit(c); }

void CollisionHandler::hit(const bw::Contact& c) {
  if (c.object == nullptr) return;
  ObjectType* thing = c.object->get<ObjectType>();
  if (thing == nullptr || thing->isTriggered) return;
  // Kept on the object and set before any effect, so one that reports both a trigger and a
  // collision pays once.
  thing->isTriggered = true;
  if (Level_Model_Destruction* level =
          kit::find(*this, Level_Model_Destruction::instance, "Level_Model_Destruction.instance.ExecuteTask"))
    level->ExecuteTask(thing->task_Type);
  Gameplay_Script_Handler* g = controller(*this, "Show_Slogn");
  if (g != nullptr) g->Show_Slogn();
  const int reward = thing->Reward;
  // An object without a reward still counts for the task and the slogan, but keeps its collider
  // and first child.
  if (reward <= 0) return;
  levelCoins = stored::add_coins(levelCoins, reward);
  totalCoins = stored::add_coins(totalCoins, reward);
  if (const bw::Object* coin = Coin_Anim.get()) world()->instantiate(*coin, Coin_Panel.get());
  if (g != nullptr) {
    g->earned_coins = levelCoins;
    if (bw::Text* t = g->Total_Coins.get()) t->set_text(std::to_string(totalCoins));
    if (bw::Text* t = g->Level_Coins.get()) t->set_text(std::to_string(levelCoins));
  }
  if (auto* s = c.object->get<bw::AudioSource>()) s->play();
  if (c.collider != nullptr) c.collider->set_enabled(false);
  start_sequence(firstChildOff(c.object));
}

// Takes a Ref, not a raw pointer, because the wait outlasts the contact.
bw::Sequence CollisionHandler::firstChildOff(bw::Ref<bw::Object> hit_object) {
  co_await bw::wait_real(0.5);
  kit::set_child_active(hit_object, 0, false);
}

void CollisionHandler::describe(bw::TypeBuilder<CollisionHandler>& t) {
  t.field<&CollisionHandler::Coin_Anim>("Coin_Anim", "flying-coin effect template");
  t.field<&CollisionHandler::Coin_Panel>("Coin_Panel", "interface parent of the coin effect");
}

BW_REGISTER_TYPE(CollisionHandler);

}  // namespace brightwood
