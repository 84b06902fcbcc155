#pragma once
// The shape the four shop aisles share; each aisle class names only its item panel.
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

class ShoppingAisle : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> item1, item2;  // the two items to take here
  bw::Ref<bw::Object> ShoppingScroll, BucketSet;
  bw::Ref<bw::Object> FP;  // guide footprints to the aisle
  bw::Ref<bw::Object> NextTrigger;

  // The player walking in opens the aisle's panel with the list and the basket.
  void on_trigger_enter(const bw::Contact& c) override;
  // Once both items are gone the aisle closes and the level moves on, every step it is asked.
  void on_trigger_stay(const bw::Contact& c) override;

  bool done() const;

 protected:
  virtual const bw::Ref<bw::Object>& item_panel() const = 0;

  template <typename T>
  static void describe_aisle(bw::TypeBuilder<T>& t) {
    t.template field<&ShoppingAisle::item1>("item1", "first item to take in this aisle")
        .template field<&ShoppingAisle::item2>("item2", "second item to take in this aisle")
        .template field<&ShoppingAisle::ShoppingScroll>("ShoppingScroll", "the shared shopping list")
        .template field<&ShoppingAisle::BucketSet>("BucketSet", "the shared basket")
        .template field<&ShoppingAisle::FP>("FP", "guide footprints to the aisle")
        .template field<&ShoppingAisle::NextTrigger>("NextTrigger", "the level's next step");
  }
};

}  // namespace brightwood
