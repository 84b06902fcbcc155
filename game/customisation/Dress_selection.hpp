#pragma once
#include <string>
#include <vector>

#include "game/ads/RewardedVideoListenrer.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The dress screen: a preview dummy wears the piece the player taps; an open piece is put on at
// once (the father's shared materials take its texture), a locked one offers a video that
// opens the last previewed top and bottom. The outfit lasts as long as the program runs.
class Dress_selection : public bw::Behaviour, public RewardedVideoListenrer {
 public:
  static inline bw::Ref<Dress_selection> dsh;

  std::vector<std::string> Tops;     // textures of tops 1..4
  std::vector<std::string> bottoms;  // textures of bottoms 1..4
  std::string Default_text;
  std::string Dummy_Top, Dummy_bottom;  // materials of the preview dummy
  std::string Top_GP, Bottom_GP;        // materials of the played character
  bw::Ref<bw::Object> Select;
  bw::Ref<bw::Object> watch_vid_btn;
  bw::Ref<bw::Object> Select_default;
  std::vector<bw::Ref<bw::Object>> All_locks;  // tops 1..4, then bottoms 1..4
  int Set_Tid = 0;
  int Set_Bid = 0;

  void start() override;
  void on_enable() override;

  void setTopsMenu(int T_id);
  void setBottomsMenu(int B_id);
  void setTopsGameplay(int T_id);
  void setBottomsGameplay(int B_id);
  void select_defaultTop();
  void select_defaultBottom();
  void showRewardedAd_unlockDress();
  void RewardedVideoComplete() override;

  static void describe(bw::TypeBuilder<Dress_selection>& t);

 private:
  const std::string* piece(const std::vector<std::string>& list, int id, const char* call) const;
  void hide_lock(int element);
};

}  // namespace brightwood
