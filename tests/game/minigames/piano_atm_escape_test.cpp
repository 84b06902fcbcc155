// The piano's keys and its spot, the ATM zone and the escape puzzle.
#include <set>

#include "platform/movers/third_person.hpp"
#include "platform/physics/collider.hpp"
#include "tests/game/minigames/minigames_fixture.hpp"

namespace brightwood::test {
namespace {

// Checks the piano keys by their sounds, and the piano spot, the ATM zone and the escape puzzle by
// what they show over time. The key tests switch the keyboard on directly, while the others start
// from the chooser and then raise contacts or press options. Most checks come in pairs, one just
// before a delay ends and one just after, so a changed delay in the game has to be matched here.
const std::string keyboard = "/PianoKeyboard/Panel/Keys/";

struct PianoTest : MiniGameFixture {
  void SetUp() override {
    MiniGameFixture::SetUp();
    h->find("/PianoKeyboard")->set_active(true);
  }
  bw::AudioSource& key(const std::string& name) { return sound(keyboard + name); }
};

TEST_F(PianoTest, EveryKeyPlaysItsOwnNote) {
  // A set keeps equal clip names once, so 13 entries for the eight white and five black keys mean
  // that no two share a clip.
  std::set<std::string> clips;
  for (const char* k :
       {"W_C4", "W_D4", "W_E4", "W_F4", "W_G4", "W_A4", "W_B4", "W_C5", "B_Cs4", "B_Ds4", "B_Fs4", "B_Gs4", "B_As4"})
    clips.insert(key(k).clip());
  EXPECT_EQ(clips.size(), 13u);
}

TEST_F(PianoTest, AKeyIsCutAfterFourHundredthsUnlessAnotherOfItsColourFollowsAtOnce) {
  // One key, then a black and a white one together: each stops after 0.04 seconds.
  press(keyboard + "W_C4");
  EXPECT_TRUE(key("W_C4").is_playing());
  h->run(0.06);
  EXPECT_FALSE(key("W_C4").is_playing());
  // Keys of different colours do not disturb each other's cut: both are pressed together and both
  // are silent after 0.06 seconds.
  press(keyboard + "B_Fs4");
  press(keyboard + "W_G4");
  h->run(0.06);
  EXPECT_FALSE(key("B_Fs4").is_playing());
  EXPECT_FALSE(key("W_G4").is_playing());

  // Two white keys within 0.04 seconds: both cuts fall on the second; the first rings on.
  h->press(keyboard + "W_D4");
  h->press(keyboard + "W_E4");
  h->step();
  h->run(0.06);
  EXPECT_TRUE(key("W_D4").is_playing());
  EXPECT_FALSE(key("W_E4").is_playing());
}

TEST_F(MiniGameFixture, ArrivingAtThePianoPlaysItsActionAndOpensTheKeyboard) {
  open("Piano");
  h->step();
  EXPECT_TRUE(active("/PianoSpot/Footprints"));
  auto& spot = behaviour<bw::ActionSpot>("/PianoSpot");
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/PianoSpot", "/Father"));
  EXPECT_EQ(spot.actions_played(), 1) << "the character plays the piano by itself";
  EXPECT_FALSE(active("/PianoSpot/Marker"));
  EXPECT_TRUE(active("/PianoSpot/Footprints"));
  // The keyboard is still closed at 0.45 seconds after arrival and open at 0.55.
  h->run(0.45);
  EXPECT_FALSE(active("/PianoKeyboard"));
  h->run(0.1);
  EXPECT_FALSE(spot.automatic) << "back to the button";
  EXPECT_FALSE(active("/PianoSpot/Footprints"));
  EXPECT_TRUE(active("/PianoKeyboard"));
}

TEST_F(MiniGameFixture, TheAtmStepRunsOnceAndLeavesItsPanelOpen) {
  open("Atm");
  h->step();
  auto& spot = behaviour<bw::ActionSpot>("/AtmZone");
  auto* zone = h->find("/AtmZone")->get<bw::Collider>();
  ASSERT_TRUE(h->trigger(bw::ContactPhase::trigger_enter, "/AtmZone", "/Father"));
  EXPECT_EQ(spot.actions_played(), 1);
  EXPECT_TRUE(active("/AtmPanel"));
  EXPECT_TRUE(active("/AtmZone/Arrow"));
  h->run(0.55);
  EXPECT_FALSE(spot.automatic);
  EXPECT_FALSE(zone->enabled()) << "the zone cannot start the step again";
  EXPECT_FALSE(active("/AtmZone/Arrow"));
  EXPECT_TRUE(active("/AtmZone/Stars"));
  // The stars are on by 0.55 seconds after the contact, still shown at 6.45 and gone at 6.6.
  h->run(5.9);
  EXPECT_TRUE(active("/AtmZone/Stars"));
  h->run(0.15);
  EXPECT_FALSE(active("/AtmZone/Stars"));
  EXPECT_TRUE(active("/AtmPanel"));
  // Even a contact raised past the switched-off volume starts nothing.
  h->find("/AtmZone/Arrow")->set_active(true);
  // The arrow serves as a probe: a second run of the step would hide it again within the 0.55
  // seconds seen above, so finding it still shown after 0.6 means that nothing ran.
  h->trigger(bw::ContactPhase::trigger_enter, "/AtmZone", "/Father");
  h->run(0.6);
  EXPECT_TRUE(active("/AtmZone/Arrow"));
}

// The option number and any child path are appended to this prefix, as in Option0/Mark.
const std::string options = "/EscapePuzzle/Panel/Options/Option";

TEST_F(MiniGameFixture, WrongShadowsAreMarkedForTwoSecondsEachAndTheThirdEndsThePuzzle) {
  open("Escape");
  auto& buzz = sound("/EscapePuzzle/Buzz");
  press(options + "0");
  EXPECT_TRUE(active(options + "0/Mark"));
  EXPECT_TRUE(buzz.is_playing());
  h->run(1.0);
  press(options + "3");
  EXPECT_TRUE(active(options + "0/Mark"));
  EXPECT_TRUE(active(options + "3/Mark"));
  // Option 0 was pressed at 0 seconds and option 3 at 1, so at 2.05 only the first mark has
  // expired. The one sound is shared, and the first expiry silences it although the second mark
  // stays until 3.
  h->run(1.05);
  EXPECT_FALSE(active(options + "0/Mark"));
  EXPECT_TRUE(active(options + "3/Mark"));
  EXPECT_FALSE(buzz.is_playing()) << "the sound stops at the first of the two stops";
  h->run(1.0);
  EXPECT_FALSE(active(options + "3/Mark"));

  press(options + "2");
  EXPECT_TRUE(active(options + "2/Mark"));
  // The third wrong choice ends the puzzle after one second, not two: it is open at 0.95 and
  // closed at 1.05.
  h->run(0.95);
  EXPECT_TRUE(active("/EscapePuzzle"));
  EXPECT_FALSE(active("/Escaped"));
  h->run(0.1);
  EXPECT_FALSE(active("/EscapePuzzle"));
  EXPECT_TRUE(active("/Escaped"));
}

}  // namespace
}  // namespace brightwood::test
