// Which piece plays where: a level names its music, the menu and the panel have their own, and
// one piece hands over to the next by a cross-fade.
#include <set>
#include <string>

#include "game/audio/LevelMusic.hpp"
#include "game/audio/SoundManager_Script.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/GameConstants.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/generated_clips.hpp"
#include "platform/prefs/preferences.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

using testing::FrontendFixture;

class MusicTest : public FrontendFixture {
 protected:
  static bw::AudioSource& music() { return *SoundManager_Script::_instance->channel(SoundManager_Script::music_channel); }
  // From the menu into a level, as the level buttons do it.
  void enter(int mode, int level) {
    GameConstants::clear();
    (mode == 1 ? GameConstants::Mode1 : mode == 2 ? GameConstants::Mode2 : GameConstants::Mode3) = true;
    h->prefs().set_int(Keys::Selected_level_mode(mode), level);
    h->prefs().set_int(Keys::firstscene, 1);
    ASSERT_TRUE(h->load_scene(scenes::gameplay));
    h->step();
  }
};

// Each place and mode is heard: the level's own piece plays once it is on, over the mode's theme.
TEST_F(MusicTest, ALevelPlaysThePieceItsDataNames) {
  struct Case {
    int mode, level;
    const char* piece;
  };
  const Case cases[] = {{1, 1, "park_music"},     {1, 2, "house_music"}, {1, 3, "market_music"}, {1, 6, "hospital_music"},
                        {1, 9, "mode1_music"},    {2, 1, "mode2_music"}, {2, 3, "mayhem_music"}, {2, 7, "petshop_music"},
                        {2, 6, "hospital_music"}, {3, 2, "mode3_music"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "-" + std::to_string(c.level));
    open_menu();
    EXPECT_EQ(music().clip(), "menu_music");
    enter(c.mode, c.level);
    EXPECT_EQ(music().clip(), c.piece);
    EXPECT_TRUE(music().is_playing());
    ASSERT_TRUE(music().fading_out()) << "the menu's music hands over, no cut";
    EXPECT_EQ(music().fading_out()->clip, "menu_music");
    h->run(SoundManager_Script::music_fade + 0.2);
    EXPECT_FALSE(music().fading_out());
    EXPECT_EQ(music().clip(), c.piece) << "the gameplay start keeps the level's piece";
  }
}

// Every level names a piece, and each names one the game has: a misspelt name would leave the
// level on its mode's theme without a word.
TEST_F(MusicTest, EveryLevelNamesAKnownPiece) {
  open_menu();
  enter(1, 1);
  std::set<std::string> pieces;
  int levels = 0;
  for (const LevelMusic* m : h->world().find_behaviours<LevelMusic>(true)) {
    ++levels;
    EXPECT_NE(bw::find_generated_clip(m->music), nullptr) << m->object()->path() << ": " << m->music;
    pieces.insert(m->music);
  }
  EXPECT_EQ(levels, 25);
  EXPECT_GE(pieces.size(), 9u) << "each mode's theme, each place's piece and the destruction levels'";
}

// The level-end: the ambience ends, the sting, then the quiet panel music; the next level's piece cross-fades in
// from the panel's; the way home hands over to the menu's.
TEST_F(MusicTest, PanelMusicThenTheNextPieceThenTheMenu) {
  open_menu();
  enter(3, 1);
  h->run(3);
  ASSERT_EQ(music().clip(), "mode3_music");
  // The place's ambience plays with the level, in its own group, and ends with it.
  auto ambience = [&]() -> bw::AudioSource* {
    for (bw::AudioSource* s : h->world().find_behaviours<bw::AudioSource>())
      if (s->group == bw::AudioGroup::ambience && s->is_playing()) return s;
    return nullptr;
  };
  ASSERT_NE(ambience(), nullptr);
  EXPECT_EQ(ambience()->clip(), "amb_house");
  EXPECT_TRUE(ambience()->loop);
  Gameplay_Script_Handler::gsh->level_complete_dailoug(0);
  h->step();
  EXPECT_EQ(ambience(), nullptr) << "the panel is heard without the house around it";
  h->run_until([] { return music().clip() == "panel_music"; }, 6);
  EXPECT_EQ(music().clip(), "panel_music");
  EXPECT_TRUE(music().is_playing());
  const float panel = music().volume();
  EXPECT_LT(panel, 1.0f) << "the panel's music is quiet";
  enter(2, 7);
  EXPECT_EQ(music().clip(), "petshop_music");
  ASSERT_TRUE(music().fading_out());
  EXPECT_EQ(music().fading_out()->clip, "panel_music");
  EXPECT_FLOAT_EQ(music().fading_out()->volume, panel) << "fading out, it stays as quiet as it was";
  h->run(1);
  ASSERT_TRUE(h->load_scene(scenes::menu));
  h->step();
  EXPECT_EQ(music().clip(), "menu_music");
  ASSERT_TRUE(music().fading_out());
  EXPECT_EQ(music().fading_out()->clip, "petshop_music") << "a fade cut short keeps the louder of its two going away";
}

}  // namespace
}  // namespace brightwood
