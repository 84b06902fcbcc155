#pragma once
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The glasses of one character: shows one of them and remembers the chosen one per character
// id. Enabled, it becomes the current list and shows the stored choice.
class Glasses_list : public bw::Behaviour {
 public:
  // The list enabled last: the one the stage's browsing buttons act on.
  static inline bw::Ref<Glasses_list> instance;

  int catID = 0;
  std::vector<bw::Ref<bw::Object>> Glasses;
  int currentGlasses = 0;

  void on_enable() override;

  void ShowGlasses(int glassesID);
  void NextGlasses();
  void PreviousGlasses();
  void SelectGlassed();
  void Back_glasses();
  void SetUI(const bw::Ref<bw::Object>& nextButton, const bw::Ref<bw::Object>& previousButton,
             const bw::Ref<bw::Object>& lockImage, const bw::Ref<bw::Object>& lockbutton,
             const bw::Ref<bw::Object>& Selectbutton);

  static void describe(bw::TypeBuilder<Glasses_list>& t);

 private:
  int stored() const;
};

}  // namespace brightwood
