#pragma once
#include <string>
#include <vector>

#include "game/cutscenes/cutscene_listeners.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
}

namespace brightwood {

// The mother's levels: hands the controller this level's mother, camera and controls, plays an
// optional intro, opens the objective, slides task banners in and copies in the level's room
// variant and environment pieces.
class level_model1 : public bw::Behaviour, public LevelTaskListener {
 public:
  static inline bw::Ref<level_model1> instance_level_model;

  bw::Ref<bw::Object> character, controls, player_cam, mechanics;
  bw::Ref<bw::Object> positions;  // optional start of the mother
  bw::Ref<bw::Object> object_on, object_off;
  bw::Ref<bw::Object> cutscene;
  float wait = 0.0f;  // length of the intro, its last second included
  std::string objective_text;
  std::vector<std::string> taskObjectivetexts;
  int taskno = 0;
  bw::Ref<bw::Object> Task_dialogue;
  bw::Ref<bw::Text> TaskText;
  bw::Ref<bw::Object> TaskDialogueLocation, DefaultLocation;
  bw::Ref<bw::Object> traffic, wash;          // templates
  bool mode2 = false, mode3 = false;          // the level's room variant
  std::string room_mat, baby_mat;             // material names
  std::string old_room, baby_room, baby_tex;  // texture names
  bw::Ref<bw::Object> room_old, room_baby;    // templates
  bool hospital_ext = false, hospital_int = false, mar_ket = false;
  bw::Ref<bw::Object> hospital_exterior, hospital_interior, market;  // templates

  void awake() override;
  void start() override;

  void ShowTask() override;

  static void describe(bw::TypeBuilder<level_model1>& t);

 private:
  bw::Sequence play_start();
  bw::Sequence environment();
  bw::Sequence task_back();
  void copy_in(const bw::Ref<bw::Object>& templ) const;
  void set_texture(const std::string& material, const std::string& texture) const;
};

}  // namespace brightwood
