/*
 * Lets level models publish the same area and actor settings without repeating them: a model's
 * describe() passes its own builder to describe_areas(), describe_actors() or both. Each string is
 * the name a member is registered under, so it has to stay in step with the scene data that uses
 * it.
 */
#pragma once
// describe() pieces the level models share. Included by .cpp files only (it needs the registry).
#include "game/levels/LevelSetup.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood::levels {

// T is the model being described and needs LevelAreas as a base, since the member pointers belong
// to that class. The builder's type depends on T, so each call needs the word "template"; without
// it the "<" would be read as less-than.
template <typename T>
void describe_areas(bw::TypeBuilder<T>& t) {
  t.template field<&LevelAreas::Park>("Park", "switch on the park when the level starts");
  t.template field<&LevelAreas::House>("House", "switch on the house");
  t.template field<&LevelAreas::Market>("Market", "switch on the market");
  t.template field<&LevelAreas::Hospital>("Hospital", "switch on the hospital");
  t.template field<&LevelAreas::Traffic>("Traffic", "switch on the traffic");
  t.template field<&LevelAreas::Petshop>("Petshop", "switch on the pet shop");
  // These register the Enable_ methods by name, separately from the flags above, which are meant
  // for the start of the level.
  t.template handler<&LevelAreas::Enable_Park>("Enable_Park");
  t.template handler<&LevelAreas::Enable_House>("Enable_House");
  t.template handler<&LevelAreas::Enable_Market>("Enable_Market");
  t.template handler<&LevelAreas::Enable_Hospital>("Enable_Hospital");
  t.template handler<&LevelAreas::Enable_Traffic>("Enable_Traffic");
  t.template handler<&LevelAreas::Enable_Petshop>("Enable_Petshop");
}

// T needs LevelActors as a base here; nothing in it relies on describe_areas().
template <typename T>
void describe_actors(bw::TypeBuilder<T>& t) {
  t.template field<&LevelActors::MomLevel>("MomLevel", "spawn the mother");
  t.template field<&LevelActors::DadLevel>("DadLevel", "spawn the father");
  t.template field<&LevelActors::SonLevel>("SonLevel", "spawn the son");
  t.template field<&LevelActors::DogLevel>("DogLevel", "spawn the chosen dog");
  // check_dog_buttons() compares such names exactly with the children of the controller's
  // Dogbuttons_anims, so renaming a button object means changing the lists that name it.
  t.template field<&LevelActors::Dog_buttons>("Dog_buttons",
                                              "the dog buttons shown with the dog, by name; the others stay hidden");
  t.template field<&LevelActors::Walker_jump>("Walker_jump", "the walking controls show Jump (no level's way needs it today)");
  t.template field<&LevelActors::Carlevel>("Carlevel", "spawn the player's car, driveable");
  t.template field<&LevelActors::ParkedCarLevel>("ParkedCarLevel", "place the player's car parked");
  t.template field<&LevelActors::Thirdperson_controls>("Thirdperson_controls", "load the walking controls");
  t.template field<&LevelActors::Vehicles_controls>("Vehicles_controls", "load the driving controls");
}

}  // namespace brightwood::levels
