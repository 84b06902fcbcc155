// The cutscenes of the real gameplay scene: the demo script plays them through, and every
// dialogue scene's lines have a voice the game can play.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/cutscenes/cutscene_steps.hpp"
#include "game/process_state.hpp"
#include "platform/audio/generated_clips.hpp"
#include "tests/game/cutscenes/cutscene_fixture.hpp"

namespace brightwood::test {
namespace {

TEST(CutsceneData, TheDemoScriptWatchesADialogueAndADogSceneThrough) {
  reset_process_state();
  bw::Harness h(game_modules());
  ASSERT_TRUE(h.start(0));
  std::ifstream in(std::filesystem::path(BW_SOURCE_DIR) / "scripts/cutscenes.script");
  std::stringstream text;
  text << in.rdbuf();
  const bw::ScriptResult r = bw::run_script(h, text.str());
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(CutsceneData, EveryLineOfTheGameplaySceneHasAVoiceClipThatExists) {
  reset_process_state();
  bw::Harness h(game_modules());
  ASSERT_TRUE(h.load_scene(scenes::gameplay));
  int scenes_seen = 0;
  for (const DialogueScene* s : h.world().find_behaviours<DialogueScene>(true)) {
    SCOPED_TRACE(s->object()->path());
    ++scenes_seen;
    EXPECT_EQ(s->audio_clips.size(), s->dialogues.size());
    for (const auto& clip : s->audio_clips) EXPECT_NE(bw::find_generated_clip(clip), nullptr) << clip;
    EXPECT_TRUE(s->dialogue && s->convo) << "a box to show the lines in";
  }
  EXPECT_GT(scenes_seen, 0);
}

}  // namespace
}  // namespace brightwood::test
