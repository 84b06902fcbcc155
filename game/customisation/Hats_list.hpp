#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The hats of one character: shows one of them and remembers the chosen one per character
// id. Enabled, it becomes the current list and shows the stored choice.
class Hats_list : public bw::Behaviour {
 public:
  // The list enabled last: the one the stage's browsing buttons act on.
  static inline bw::Ref<Hats_list> instance;

  int catID = 0;
  std::vector<bw::Ref<bw::Object>> Hats;
  int currentHat = 0;

  void on_enable() override;

  void ShowHat(int hatID);
  void NextHat();
  void PreviousHat();
  void SelectHat();
  void Back_Hats();
  void SetUI(const bw::Ref<bw::Object>& nextButton, const bw::Ref<bw::Object>& previousButton,
             const bw::Ref<bw::Object>& lockImage, const bw::Ref<bw::Object>& lockbutton,
             const bw::Ref<bw::Object>& Selectbutton);

  static void describe(bw::TypeBuilder<Hats_list>& t);

 private:
  int stored() const;
};

}  // namespace brightwood
