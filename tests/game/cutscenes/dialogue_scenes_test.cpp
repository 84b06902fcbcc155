// The dialogue scenes: line reveal timing, appending, the shots of an exchange, intro_scene's cut
// at the 61st character, the short waits of 1 − wait, and what deactivation does mid-line.
#include "platform/audio/audio_source.hpp"
#include "platform/movers/spline_mover.hpp"
#include "tests/game/cutscenes/cutscene_fixture.hpp"

namespace brightwood::test {
namespace {

// Every camera begins with a comma because scene() appends the list right after the talkers. They
// start inactive, so one that is on was switched on by the scene or by the test itself.
std::string cams(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += R"(, {"name": "Cam)" + std::to_string(i) + R"(", "active": false, "components": [{"type": "Camera", "depth": 2}]})";
  return s;
}

std::string talker(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Animator"}]})";
}

// One dialogue scene of `type` with its box, voice and `fields`, its cameras and two talkers.
std::string scene(const std::string& type, const std::string& fields, int cameras = 3) {
  // The object starts inactive so that activate() marks both the scene's first step and time zero.
  // It carries its own AudioSource, which is why "audio_source" points back at "/Scene". `fields`
  // is given without a leading comma, as one is added here when it is not empty.
  return R"({"name": "Scene", "active": false, "components": [{"type": "AudioSource", "play_on_awake": false},
    {"type": ")" +
         type + R"(", "dialogue": "/Box", "convo": "/Box/Text", "audio_source": "/Scene")" +
         (fields.empty() ? "" : ", " + fields) + R"(}], "children": [)" + talker("Dog") + ", " + talker("Rat") + cams(cameras) +
         "]}";
}

// Both helpers rely on the names scene() gives: talking() takes "Dog" or "Rat", and voice() reads
// the clip now set on the scene's source, whether or not it is playing.
struct DialogueScenes : CutsceneFixture {
  bool talking(const char* who) { return animator(std::string("/Scene/") + who)->get_bool("talk"); }
  std::string voice() { return h->find("/Scene")->get<bw::AudioSource>()->clip(); }
};

TEST_F(DialogueScenes, ALineOfNCharactersTakesNTimesDThenTheFollowingWait) {
  load(scene("pet_end_scene", R"("wait1": 0.5, "dialogues": ["Hello"], "audio_clips": ["voice_dog"])"));
  // Old text in the box tells two things apart: it must survive the opening wait, and it must be
  // gone when the first line starts.
  h->find("/Box/Text")->get<bw::Text>()->set_text("Left over");
  activate("/Scene");
  until(0.49);
  EXPECT_FALSE(active("/Box"));
  EXPECT_EQ(box_text(), "Left over");
  until(0.5);
  EXPECT_TRUE(active("/Box"));
  EXPECT_EQ(box_text(), "H") << "the first character at once, after a clear";
  EXPECT_EQ(voice(), "voice_dog");
  EXPECT_TRUE(h->find("/Scene")->get<bw::AudioSource>()->is_playing());
  // Five characters at 0.08: each shown after the wait of the one before.
  until(0.5 + 4 * 0.08 - 0.015);
  // The fifth letter is due at 0.5 + 4 × 0.08 = 0.82 s. With frames of 0.01 s the two checks land
  // on 0.81 and 0.83, one on each side of it.
  EXPECT_EQ(box_text(), "Hell");
  until(0.5 + 4 * 0.08 + 0.005);
  EXPECT_EQ(box_text(), "Hello");
  until(10);
  EXPECT_EQ(box_text(), "Hello") << "the box keeps the last line";
  EXPECT_TRUE(active("/Box"));
}

// The speaker babbles for as long as the line is being revealed, however long it is, and stops
// when it is out: a short line does not trail a long babble, a long one is not left half silent.
TEST_F(DialogueScenes, TheVoiceLastsAsLongAsItsLineIsRevealed) {
  for (const std::string line : {"Hi", "Good boy, that is the longest walk we ever had!"}) {
    load(scene("pet_end_scene", R"("wait1": 0.5, "dialogues": [")" + line + R"("], "audio_clips": ["voice_dog"])"));
    activate("/Scene");
    // The end counts the wait after the last character too: "Hi" is out at 0.5 + 2 × 0.08 = 0.66
    // s, although its "i" shows at 0.58. The checks 0.03 s either side allow for whole frames.
    const double out = 0.5 + static_cast<double>(line.size()) * 0.08;
    until(out - 0.03);
    const auto* source = h->find("/Scene")->get<bw::AudioSource>();
    EXPECT_TRUE(source->is_playing()) << line << ": silent before its end";
    EXPECT_EQ(source->group, bw::AudioGroup::voices);
    until(out + 0.03);
    EXPECT_FALSE(source->is_playing()) << line << ": still babbling after its end";
  }
}

TEST_F(DialogueScenes, AnExchangeSwitchesCamerasTalkersAndVoicesLineByLine) {
  load(scene("rat_talking_scene", R"("wait1": 1, "cam1": "./Cam1", "cam2": "./Cam2", "cam3": "./Cam3",
        "dog": "./Dog", "rat": "./Rat", "dialogues": ["ab", "", "cd", "e", "fgh"],
        "audio_clips": ["voice_rat", "voice_dog", "voice_rat", "voice_dog", "voice_rat"])"));
  // Cam1 is switched on by hand so that the cut away from it can be seen; cams() leaves it off.
  h->find("/Scene/Cam1")->set_active(true);
  h->find("/Box/Text")->get<bw::Text>()->set_text("Old ");
  activate("/Scene");
  until(1.0);
  // Line 0 at 0.06 s a character, appended to what the box held.
  EXPECT_FALSE(active("/Scene/Cam1"));
  EXPECT_TRUE(active("/Scene/Cam2"));
  EXPECT_TRUE(active("/Box"));
  EXPECT_TRUE(talking("Rat"));
  EXPECT_FALSE(talking("Dog"));
  EXPECT_EQ(voice(), "voice_rat");
  EXPECT_EQ(box_text(), "Old a");
  until(1.0 + 0.12 + 0.005);
  EXPECT_EQ(box_text(), "Old ab");
  // Then wait 1; line 1 is empty and takes no time, only its wait 1.
  until(2.12 - 0.02);
  EXPECT_EQ(box_text(), "Old ab");
  until(2.12 + 0.005);
  EXPECT_EQ(box_text(), "");
  EXPECT_TRUE(active("/Scene/Cam3"));
  EXPECT_FALSE(active("/Scene/Cam2"));
  EXPECT_TRUE(talking("Dog"));
  EXPECT_FALSE(talking("Rat"));
  EXPECT_EQ(voice(), "voice_dog");
  until(3.12 + 0.005);
  EXPECT_EQ(box_text(), "c");
  EXPECT_TRUE(active("/Scene/Cam2"));
  EXPECT_TRUE(talking("Rat"));
  until(10);
  EXPECT_EQ(box_text(), "fgh");
  EXPECT_TRUE(active("/Scene/Cam2"));
  EXPECT_TRUE(active("/Box")) << "the last line stays on screen";
}

// The other exchanges, as a table of what shows when.
TEST_F(DialogueScenes, EachExchangeShowsItsShotsAndLinesAtTheirTimes) {
  struct Check {
    double t;
    std::string what;  // the fixture's holds() notation
  };
  // The checks of a row must be in order of time, since until() only runs forward. Checks with the
  // same time look at the same frame.
  struct Row {
    const char* name;
    std::string objects;
    std::vector<Check> checks;
  };
  // Both builders end with a comma, so the object with the cutscene has to come last in a row's
  // list.
  auto piece = [](const char* n, bool on) {
    return std::string(R"({"name": ")") + n + R"(", "active": )" + (on ? "true" : "false") + "},";
  };
  // `enabled` is the animation controller's own switch and `on` the object's: the flowers start as
  // visible objects with a stopped controller, the dog of the drinking scene as a hidden object.
  auto anim = [](const char* n, bool enabled = true, bool on = true) {
    return std::string(R"({"name": ")") + n + R"(", "active": )" + (on ? "true" : "false") +
           R"(, "components": [{"type": "Animator", "enabled": )" + (enabled ? "true" : "false") + "}]},";
  };
  const std::string box = R"("dialogue": "/Box", "convo": "/Box/Text", "dialogues": ["ab", "c", "d", "e"])";
  // Pieces start in the state opposite to the one the scene first gives them, so a check after a
  // change cannot pass on a piece nobody touched. Pairs of checks bracket a step: the drinking
  // scene's box is still open at 5.32 s and closed at 5.34.
  const Row rows[] = {
      {"drinking_water_scene",
       piece("S1", true) + piece("S2", false) + piece("S3", true) + piece("S4", false) + piece("Cam1", true) +
           piece("Cam2", false) + piece("Cam3", false) + piece("Cam4", true) + anim("Dog", true, false) + anim("Turtle") +
           anim("Flower1", false) + anim("Flower2", false) +
           R"({"name": "Cut", "active": false, "components": [{"type": "drinking_water_scene", "wait1": 0.5, "wait2": 0.5,
             "scene1": "/S1", "scene2": "/S2", "scene3": "/S3", "scene4": "/S4", "cam1": "/Cam1", "cam2": "/Cam2",
             "cam3": "/Cam3", "cam4": "/Cam4", "dog": "/Dog", "turtle": "/Turtle", "flower1": "/Flower1",
             "flower2": "/Flower2", "turtle2": "turtle_talking", )" +
           box + "}]}",
       {{0.01, "/Flower1+"}, {0.01, "/Flower2+"},    {0.49, "/Cam1"},        {0.51, "/S2"},       {0.51, "!/Cam1"},
        {0.99, "!/Box"},     {1.01, "/Cam2"},        {1.01, "!/Cam4"},       {1.01, "/Box"},      {1.01, "!/S1"},
        {1.01, "/Dog"},      {1.01, "/Turtle:talk"}, {1.01, "!/Dog:talk"},   {1.01, "text=a"},    {2.11, "text=ab"},
        {2.14, "text=c"},    {2.14, "/Cam3"},        {2.14, "!/Cam2"},       {2.14, "/Dog:talk"}, {2.14, "!/Turtle:talk"},
        {3.22, "text=d"},    {3.22, "/Cam2"},        {3.22, "/Turtle:talk"}, {4.26, "text=e"},    {4.26, "/Cam3"},
        {5.32, "/Box"},      {5.34, "!/Box"},        {5.34, "!/S2"},         {5.34, "!/S3"},      {5.34, "/S4"}}},
      {"cutscene_momshouting",
       piece("Mom", true) + piece("Plate", true) + piece("Sound", false) + piece("Cam1", true) + piece("Cam2", false) +
           piece("Cam3", false) + anim("Anim") + anim("DogAnim") +
           R"({"name": "Mom2", "components": [{"type": "SplineMover", "points": [[0, 0, 0], [0, 0, 50]], "speed": 1}]},
              {"name": "Cut", "active": false, "components": [{"type": "cutscene_momshouting", "wait1": 0.5,
             "mom": "/Mom", "plate": "/Plate", "mom2": "/Mom2", "sound": "/Sound", "anim": "/Anim", "dog_anim": "/DogAnim",
             "cam1": "/Cam1", "cam2": "/Cam2", "cam3": "/Cam3", )" +
           box + "}]}",
       {{0.01, "!/Mom"},
        {0.01, "!/Plate"},
        {0.49, "!/Sound"},
        {0.51, "/Sound"},
        {0.51, "/Anim:shouting"},
        {0.51, "/Box"},
        {0.51, "!/Cam1"},
        {0.51, "/Cam2"},
        {0.51, "text=a"},
        {1.61, "text=c"},
        {1.61, "/Cam3"},
        {2.71, "text=d"},
        {2.71, "/Cam2"},
        {3.75, "text=e"},
        {3.75, "/Cam3"},
        {3.82, "!/DogAnim:failure"},
        {3.85, "/DogAnim:failure"},
        {5, "/Box"}}},
      {"level2_endingScene",
       piece("S1", true) + piece("S2", false) + piece("Cam1", false) + piece("Cam2", true) + piece("Cam3", false) +
           anim("DogAnim") +
           R"({"name": "Cut", "active": false, "components": [{"type": "level2_endingScene", "wait1": 0.5, "wait2": 0.5,
             "wait3": 0.5, "scene1": "/S1", "scene2": "/S2", "cam1": "/Cam1", "cam2": "/Cam2", "cam3": "/Cam3",
             "dog_anim": "/DogAnim", )" +
           box + "}]}",
       {{0.49, "!/Cam3"},
        {0.51, "/Cam3"},
        {1.01, "!/S1"},
        {1.01, "/S2"},
        {1.51, "/Cam1"},
        {1.51, "!/Cam2"},
        {1.51, "/Box"},
        {1.51, "text=a"},
        {2.61, "text=c"},
        {2.61, "/Cam2"},
        {2.61, "!/Cam1"},
        {3.68, "text=d"},
        {3.68, "/Cam1"},
        {3.7, "!/DogAnim:failure"},
        {3.73, "/DogAnim:failure"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets a newly loaded scene, so nothing one cutscene switched carries over to the
    // next and its times count from its own activation.
    load(r.objects);
    activate("/Cut");
    for (const Check& c : r.checks) {
      until(c.t);
      EXPECT_TRUE(holds(c.what)) << c.what << " at " << c.t << " s (box: " << box_text() << ")";
    }
    // The controller's name and the mover's state have no holds() notation, so they are checked
    // apart, after the last timed check of their row.
    if (std::string(r.name) == "drinking_water_scene") {
      EXPECT_EQ(animator("/Turtle")->controller, "turtle_talking");
    }
    if (std::string(r.name) == "cutscene_momshouting") {
      // Her path is 50 long at speed 1, far from finished at the last check at 5 s, so standing
      // still means the scene stopped her.
      EXPECT_FALSE(h->find("/Mom2")->get<bw::SplineMover>()->moving()) << "she stops to shout";
    }
  }
}

TEST_F(DialogueScenes, IntroCutsToItsCameraAfterTheSixtyFirstCharacterOnlyWhenTheLineGoesOn) {
  struct Case {
    int length;
    bool cam_seen;
  };
  // The lengths 61 and 62 are the two sides of the limit: a line that ends on its 61st character
  // never cuts, and one more character is enough.
  for (const Case c : {Case{40, false}, Case{61, false}, Case{62, true}, Case{80, true}}) {
    SCOPED_TRACE(c.length);
    const std::string first(static_cast<std::size_t>(c.length), 'x');
    // Two lines share one clip, which makes the second line go without a voice of its own.
    load(scene("intro_scene",
               R"("wait1": 0.2, "cam": "./Cam1", "dog": "./Dog", "dialogues": [")" + first +
                   R"(", "Roll over!"], "audio_clips": ["voice_narrator"])",
               1));
    activate("/Scene");
    bool seen = false;
    double first_seen = -1;
    std::size_t shown = 0;
    const double line_end = 0.2 + c.length * 0.09;
    // Steps frame by frame to catch the first frame with the camera on. World time serves as scene
    // time here because no frame runs between load() and activate(). The loop stops just short of
    // the line's end, where the camera goes off again.
    while (h->world().time().time < line_end - 0.01) {
      h->step();
      if (active("/Scene/Cam1") && !seen) {
        seen = true;
        first_seen = h->world().time().time;
        shown = box_text().size();
      }
    }
    EXPECT_EQ(seen, c.cam_seen);
    if (c.cam_seen) {
      EXPECT_EQ(shown, std::size_t{62}) << "on once the 61st has had its wait, just as the 62nd shows";
      // The cut is due at 0.2 + 61 × 0.09 = 5.69 s. A line of 62 ends at 5.78, so there the camera
      // is on for just one character's wait.
      EXPECT_NEAR(first_seen, 0.2 + 61 * 0.09, 0.02);
    }
    until(line_end + 0.005);
    EXPECT_FALSE(active("/Scene/Cam1"));
    EXPECT_EQ(box_text(), "R") << "line 1 after a clear, without a new voice";
    // The ten characters of "Roll over!" take 0.8 s at this line's 0.08 each; the dog's trigger is
    // looked for 0.095 s after that.
    until(line_end + 10 * 0.08 + 0.08 + 0.015);
    EXPECT_EQ(box_text(), "Roll over!");
    EXPECT_TRUE(animator("/Scene/Dog")->get_trigger("roll"));
  }
}

TEST_F(DialogueScenes, OneLessWaitPausesOnlyWhileItIsBelowOneSecond) {
  // cake_level_endscene: the kick's sound, then 1 − wait2 seconds before the bowl flies.
  for (const float wait2 : {0.0f, 0.25f, 1.0f, 3.0f}) {
    SCOPED_TRACE(wait2);
    load(R"({"name": "Scene2", "active": false, "children": [{"name": "First"}]},
            {"name": "Scene3", "active": false}, {"name": "Kick", "active": false},
            {"name": "Cake", "active": false, "components": [{"type": "cake_level_endscene", "wait1": 0.5,
              "wait2": )" +
         std::to_string(wait2) + R"(, "wait3": 0.5, "scene2": "/Scene2", "scene3": "/Scene3",
              "audio_kick": "/Kick", "dialogue": "/Box", "convo": "/Box/Text"}]})");
    activate("/Cake");
    until(1.5 + 0.005);
    EXPECT_TRUE(active("/Kick"));
    const double pause = std::max(0.0, 1.0 - wait2);
    // Without a pause Scene3 comes on together with the kick, so there is no earlier moment to
    // look at.
    if (pause > 0) {
      until(1.5 + pause - 0.02);
      EXPECT_FALSE(active("/Scene3"));
    }
    until(1.5 + pause + 0.005);
    EXPECT_TRUE(active("/Scene3"));
    // The child's own flag is read because its parent starts inactive, and that alone would make
    // it count as hidden.
    EXPECT_FALSE(h->find("/Scene2/First")->active_self());
  }
}

TEST_F(DialogueScenes, DeactivatedMidLineItStopsAndCleansUpThenStartsOverWhenActivatedAgain) {
  load(scene("level4_dad_came_scene", R"("wait1": 0.1, "wait2": 0.1, "wait3": 0.1, "dad": "./Dog",
        "dialogues": ["Welcome home, everyone!", "A gift!"], "audio_clips": ["voice_father", "voice_son"])"));
  // The talker named Dog plays the father here. He is hidden first so that his appearance can be
  // put down to the scene.
  h->find("/Scene/Dog")->set_active(false);
  activate("/Scene");
  EXPECT_FALSE(active("/ThirdPersonControls")) << "the walking controls hide for the whole scene";
  // The three waits of 0.1 put the first letter at 0.3 s and the fifth at 0.62, so the scene is
  // cut off with most of its line still to come.
  until(0.3 + 4 * 0.08 + 0.005);
  EXPECT_EQ(box_text(), "Welco");
  EXPECT_TRUE(active("/Scene/Dog"));

  // activate() restarts the clock on switching off as well, so until(3) below runs three seconds
  // after the stop, long enough for a line still running to show more letters.
  activate("/Scene", false);
  EXPECT_FALSE(active("/Box"));
  EXPECT_TRUE(active("/ThirdPersonControls"));
  until(3);
  EXPECT_EQ(box_text(), "Welco") << "the line stops where it was";

  // The first run left him shown; hiding him again makes the check at 0.29 s speak for the second
  // run.
  h->find("/Scene/Dog")->set_active(false);
  activate("/Scene");
  EXPECT_FALSE(active("/ThirdPersonControls"));
  until(0.29);
  EXPECT_FALSE(active("/Scene/Dog")) << "from its first step again";
  until(0.3 + 0.005);
  // A lone "W" also shows that the "Welco" left in the box was cleared and not added to.
  EXPECT_EQ(box_text(), "W");
}

TEST_F(DialogueScenes, TheScenesStandStillWhileTheTimeScaleIsZero) {
  load(scene("level4_scene_start", R"("wait1": 0.2, "wait2": 0.2, "dog": "./Dog", "audioS": "./Cam1",
        "dialogues": ["I'm up!"], "audio_clips": ["voice_dog"])"));
  activate("/Scene");
  until(0.4 + 0.005);
  EXPECT_TRUE(animator("/Scene/Dog")->get_bool("wake up"));
  EXPECT_EQ(box_text(), "I");
  h->world().time().time_scale = 0;
  // Frames are stepped by count, since until() waits for scene time and would never return while
  // it stands still. At 0.01 s each, 200 frames are far more than the rest of the line needs.
  for (int i = 0; i < 200; ++i) h->step();
  EXPECT_EQ(box_text(), "I");
  h->world().time().time_scale = 1;
  // Scene time resumes where it stopped, so the end is reckoned as if there had been no pause: 0.4
  // + 7 × 0.08 = 0.96 s, and 0.1 to spare.
  until(0.4 + 7 * 0.08 + 0.1);
  EXPECT_EQ(box_text(), "I'm up!");
}

}  // namespace
}  // namespace brightwood::test
