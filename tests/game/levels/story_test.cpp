// The father-routine levels (start and exit triggers, the watched zone, the five routines and
// their check), the mother's task points, the homework panel and the hint.
#include <algorithm>
#include <cmath>
#include <map>

#include "game/levels/HomeWorkHandler.hpp"
#include "game/levels/Level2_Dad_Handler.hpp"
#include "game/levels/TimeScript.hpp"
#include "game/levels/stay_trigger.hpp"
#include "levels_fixture.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"

namespace brightwood::test {
namespace {

using FatherRoutines = LevelsFixture;

// Builds the scene text for one routine. `waits` follows a comma in the template and must not
// start with one, while `scenes` and `extra` bring a leading comma for each field. The routine
// component starts disabled, and the Start trigger refers to it through dad_handler.
std::string routine_level(int level, const std::string& waits) {
  const std::string type = "Level" + std::to_string(level) + "_Dad_Handler";
  std::string scenes;
  // Routines 3 and 4 have three shots, the others six; a routine is given only the shots it has.
  const int shots = level == 3 || level == 4 ? 3 : 6;
  for (int i = 1; i <= shots; ++i) scenes += R"(, "scene)" + std::to_string(i) + R"(": "/Shots/S)" + std::to_string(i) + "\"";
  std::string extra;
  // Props go only to the routines that use them: the door to 1 to 3, the radio to 1 and 2, the
  // clothes to 1, the glasses to 2 and the books to 5.
  if (level <= 3) extra += R"(, "door": "/Door")";
  if (level <= 2) extra += R"(, "audio_source": "/Radio", "audio_clip": ["jump"])";
  if (level == 1)
    extra +=
        R"(, "dad_sleep": "/Bed", "wardrobe": "/Wardrobe", "dad_clothes": "/Clothes", "shirt1": "/Shirt1", "shirt2": "/Shirt2")";
  if (level == 2) extra += R"(, "glass1": "/Glass1", "glass2": "/Glass2")";
  if (level == 5) extra += R"(, "book1": "/Book1", "book2": "/Book2")";
  return R"({"children": [
      {"name": "Dad", "components": [{"type": ")" +
         type + R"(", "enabled": false, )" + waits + scenes + extra +
         R"(, "AI_dad": "/AIDad", "dad_cam": "/DadCam", "position": "/DadSpot", "timer": "/Timer"}]},
      {"name": "Start", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "entering_trigger", "dad_handler": "../Dad", "timer": "/Timer", "time_val": 60}]},
      {"name": "Exit", "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "exit_trigger", "dad_handler": "../Dad", "timer": "/Timer", "item_to_show": ["/Outside"], "item_to_hide": ["/Inside"]}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "stay_trigger"}]}]})";
}
// One set of objects serves all five routines. S1 is the only shot that is on at the start, and of
// each pair of props the first is on and the second off, so every swap can be seen. Walker carries
// the Player tag that the triggers look for.
const char* routine_extra = R"(, {"name": "Shots", "children": [{"name": "S1"}, {"name": "S2", "active": false},
      {"name": "S3", "active": false}, {"name": "S4", "active": false}, {"name": "S5", "active": false}, {"name": "S6", "active": false}]},
    {"name": "AIDad", "active": false}, {"name": "DadCam", "active": false}, {"name": "DadSpot", "transform": {"position": [4, 0, 4]}},
    {"name": "Timer", "active": false, "components": [{"type": "Text"}, {"type": "TimeScript", "enabled": false, "TimerText": "./"}]},
    {"name": "Door", "components": [{"type": "Animator", "enabled": false}]}, {"name": "Radio", "components": [{"type": "AudioSource", "play_on_awake": false}]},
    {"name": "Bed", "components": [{"type": "Animator"}]}, {"name": "Wardrobe", "components": [{"type": "Animator", "enabled": false}]},
    {"name": "Clothes", "components": [{"type": "Animator"}]}, {"name": "Shirt1"}, {"name": "Shirt2", "active": false},
    {"name": "Glass1"}, {"name": "Glass2", "active": false}, {"name": "Book1"}, {"name": "Book2", "active": false},
    {"name": "Outside", "active": false}, {"name": "Inside"}, {"name": "Walker", "tag": "Player"})";

// wait1 ... waitN = 1, N the level's number of timed steps.
std::string ones(int level) {
  // The number of waits must fit the routine: 7 for levels 1 and 2, 5 for level 3, 4 for level 4
  // and 6 for level 5.
  const int n = level <= 2 ? 7 : level == 3 ? 5 : level == 4 ? 4 : 6;
  std::string s;
  // Gives for example "wait1": 1, "wait2": 1 with no comma at either end, as routine_level needs
  // it.
  for (int i = 1; i <= n; ++i) s += std::string(i > 1 ? ", " : "") + "\"wait" + std::to_string(i) + "\": 1";
  return s;
}

TEST_F(FatherRoutines, ASonWhoAppearsInTheStartStartsTheMorningOnceHeCanMove) {
  load(3, routine_level(1, ones(1)), routine_extra);
  // The stored level number, not the type of the component in the scene, decides whether a routine
  // starts, so it is set before the trigger is entered.
  h->prefs().set_int(Keys::Selected_level_mode3, 1);
  const std::string lvl = level_path();
  obj("/UI/Objective")->set_active(true);
  obj("/UI/GP3")->set_active(false);
  // He enters once, with the objective open and the controls hidden, and never enters again. The
  // trigger therefore has to remember him and start by itself when both conditions are met.
  ASSERT_TRUE(enter(lvl + "/Start", "/Walker"));
  h->run(3);
  EXPECT_FALSE(h->active("/Timer")) << "reading the objective costs no time";
  obj("/UI/Objective")->set_active(false);
  h->run(1);
  EXPECT_FALSE(h->active("/Timer")) << "nor do the moments before the controls show";
  obj("/UI/GP3")->set_active(true);
  // Three frames are enough for the waiting trigger to notice the controls, start the countdown at
  // its full 60 s and switch itself off.
  h->run(0.05);
  EXPECT_TRUE(h->active("/Timer"));
  EXPECT_FLOAT_EQ(get<TimeScript>("/Timer")->TimerVal, 60);
  EXPECT_FALSE(h->active(lvl + "/Start"));
  EXPECT_FALSE(get<bw::Animator>("/Bed")->get_bool("wake up"));
  // wait1 is 1 s and counts from the delayed start, not from the moment he entered.
  h->run(1.1);
  EXPECT_TRUE(get<bw::Animator>("/Bed")->get_bool("wake up")) << "the morning runs from then";
}

TEST_F(FatherRoutines, EachRoutinesCheckWithThePlayerOutInsideOrNeither) {
  // `out` leaves through Exit before the check, `inside` stands in the watched zone at the check,
  // and `neither` touches no trigger after Start.
  enum Where { out, inside, neither };
  for (int level = 1; level <= 5; ++level)
    for (Where where : {out, inside, neither}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " player "
                                      << (where == out      ? "out"
                                          : where == inside ? "inside"
                                                            : "neither"));
      fresh();
      load(3, routine_level(level, ones(level)), routine_extra);
      h->prefs().set_int(Keys::Selected_level_mode3, level);
      const std::string lvl = level_path();
      ASSERT_TRUE(enter(lvl + "/Start", "/Walker"));
      EXPECT_FALSE(h->active(lvl + "/Start"));
      EXPECT_TRUE(h->active("/Timer"));
      EXPECT_FLOAT_EQ(get<TimeScript>("/Timer")->TimerVal, 60);
      h->run(0.5);
      // Leaving acts at once: countdown stopped and hidden, outside shown, inside hidden, and the
      // exit's collider off so that it cannot fire twice.
      if (where == out) {
        enter(lvl + "/Exit", "/Walker");
        EXPECT_FALSE(h->active("/Timer"));
        EXPECT_FALSE(get<TimeScript>("/Timer")->enabled());
        EXPECT_TRUE(h->active("/Outside"));
        EXPECT_FALSE(h->active("/Inside"));
        EXPECT_FALSE(get<bw::BoxCollider>(lvl + "/Exit")->enabled());
      }
      if (where == inside) enter(lvl + "/Zone", "/Walker");
      // With every wait at 1 s the longest routine is level 1, with its check after 7.2 s and its
      // end after 9.2 s. By now each routine has finished or stopped, while the 60 s countdown is
      // still far from its end.
      h->run(14);
      EXPECT_EQ(completed(), where == out);
      EXPECT_EQ(h->active("/AIDad"), where == inside);
      EXPECT_EQ(h->active("/DadCam"), where == inside);
      if (where == inside) {
        EXPECT_EQ(obj("/AIDad")->position(), bw::Vec3(4, 0, 4));
        EXPECT_FALSE(h->active("/Timer"));
      }
      // The way out and being caught both hide the countdown. Only a player who did neither still
      // has it running.
      EXPECT_EQ(h->active("/Timer"), where == neither);
      // The last shot is on only when the routine played to its end.
      const std::string last = level == 3 || level == 4 ? "/Shots/S3" : "/Shots/S6";
      // The shots after the check belong to the ending, which is played only for a player who is
      // out.
      EXPECT_EQ(h->active(last), where == out);
      if (where != out) {
        // Past the check the routine ends nothing, so getting out must.
        EXPECT_FALSE(completed());
        enter(lvl + "/Exit", "/Walker");
        EXPECT_FALSE(h->active("/Timer"));
        h->run(0.1);
        EXPECT_TRUE(completed());
      }
      // These steps of the first routine come before its check, so they hold wherever the player
      // is.
      if (level == 1) {
        EXPECT_TRUE(get<bw::Animator>("/Bed")->get_bool("wake up"));
        EXPECT_TRUE(get<bw::Animator>("/Clothes")->get_bool("pick"));
        EXPECT_TRUE(h->active("/Shirt2"));
        EXPECT_FALSE(h->active("/Shirt1"));
      }
      // The door also opens before the check, in each of the three routines that have one.
      if (level <= 3) {
        EXPECT_TRUE(get<bw::Animator>("/Door")->enabled());
      }
    }
}

TEST_F(FatherRoutines, LevelTwoPlaysItsClipBetweenTheLastShots) {
  // Only wait6 differs from 1. The clip comes wait6 - 2 = 3 s after shot 5 and shot 6 another 3 s
  // after the clip.
  load(3, routine_level(2, R"("wait1": 1, "wait2": 1, "wait3": 1, "wait4": 1, "wait5": 1, "wait6": 5, "wait7": 1)"),
       routine_extra);
  h->prefs().set_int(Keys::Selected_level_mode3, 2);
  // Leaving before the routine even starts counts as being out at its check; without it the
  // routine would stop there and never reach shots 5 and 6.
  enter(level_path() + "/Exit", "/Walker");
  enter(level_path() + "/Start", "/Walker");
  auto* radio = get<bw::AudioSource>("/Radio");
  // -1 means not seen yet, so that each time is recorded once, at the first frame that shows the
  // change.
  double scene5 = -1, clip = -1, scene6 = -1;
  // Shot 5 is due at 1 + 1 + 1 + 1 + 0.4 + 0.8 + 1 = 6.2 s, the clip at 9.2 s and shot 6 at 12.2
  // s, so 15 s take in all three.
  for (int f = 1; f <= 60 * 15; ++f) {
    h->step();
    const double t = f / 60.0;
    if (scene5 < 0 && h->active("/Shots/S5")) scene5 = t;
    if (clip < 0 && !radio->one_shots().empty()) clip = t;
    if (scene6 < 0 && h->active("/Shots/S6")) scene6 = t;
  }
  // Stops here if shot 5 never came on, since the differences below would then be measured from
  // -1.
  ASSERT_GT(scene5, 0);
  EXPECT_NEAR(clip - scene5, 3, 0.05);
  EXPECT_NEAR(scene6 - clip, 3, 0.05);
}

TEST_F(FatherRoutines, ALevelOutsideOneToFiveStartsOnlyTheCountdownAndTheWayOutWins) {
  load(3, routine_level(1, ones(1)), routine_extra);
  h->prefs().set_int(Keys::Selected_level_mode3, 7);
  enter(level_path() + "/Start", "/Walker");
  EXPECT_TRUE(h->active("/Timer"));
  // Ten seconds would be enough for the first routine to move on, yet shot 1 stays and shot 2
  // never comes: the countdown runs without a routine.
  h->run(10);
  EXPECT_TRUE(h->active("/Shots/S1"));
  EXPECT_FALSE(h->active("/Shots/S2"));
  enter(level_path() + "/Exit", "/Walker");
  EXPECT_FALSE(h->active("/Timer"));
  // With no routine to finish the level, the exit alone must complete it.
  h->run(0.1);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(failed());
}

// Each routine's steps with their own waits (all different, so two swapped waits move a step),
// as a timeline of what goes on and off. Every frame is watched, so a shot switched off in the
// wrong place or left on shows as a line of its own.
struct RoutineStep {
  // Delays are relative, so a step that comes late moves all those after it. 0 puts a step in the
  // same moment as the one before.
  double after;  // seconds after the previous step
  std::vector<std::string> events;
};
// The split lies at the check because both outcomes share everything before it. `caught` has no
// delay of its own; it happens at the time of the last step in `before`.
struct RoutineScript {
  std::vector<RoutineStep> before;  // up to and including the check's frame
  std::vector<std::string> caught;  // what the check does to a player inside
  std::vector<RoutineStep> ending;  // after the check, when out
};

// w[0] is wait1, w[1] is wait2 and so on. Numbers written out, such as 0.4 and 0.8, are pauses
// that the routine has fixed and the scene cannot set.
RoutineScript routine_script(int level, const std::vector<double>& w) {
  const std::vector<std::string> caught = {"AIDad+", "DadCam+", "Timer-"};
  // Adds the shot that goes off when the player is caught to what is the same in every routine.
  // The order does not matter, as events of one moment are sorted by name later.
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), caught.begin(), caught.end());
    return extra;
  };
  switch (level) {
    case 1:
      // With the waits of the test below, the check falls at 1.25 + 2.5 + 1.75 + 1 + 0.4 + 0.8 + 3
      // + 1.5 = 12.2 s and the level completes at 18.45 s. Shot 4 goes off at the check whether
      // the player is out or not, so `caught` needs no shot here.
      return {{{w[0], {"Bed wake up"}},
               {w[1], {"S1-", "S2+"}},
               {w[2], {"S2-", "S3+", "Wardrobe+", "clip"}},
               {1, {"Clothes pick"}},
               {0.4, {"Shirt1-", "Shirt2+"}},
               {0.8, {"S3-", "S4+"}},
               {w[3], {"Door+"}},
               {w[4], {"S4-"}}},
              caught,
              {{0, {"S5+"}}, {w[5], {"S5-", "S6+"}}, {w[6], {"complete"}}}};
    case 2:
      // The check comes after wait3 with nothing else to see, hence the empty step. Shot 2 goes
      // off at once for a player who is caught, but only after wait4 for one who is out. wait6 is
      // used twice, each time less 2 s: 4.25 gives 2.25 before the clip and 2.25 after it.
      return {{{w[0], {"S1-", "S2+"}}, {w[1], {"Door+"}}, {w[2], {}}},
              with({"S2-"}),
              {{w[3], {"S2-", "S3+"}},
               {0.4, {"Glass1-", "Glass2+"}},
               {0.8, {"S3-", "S4+"}},
               {w[4], {"S4-", "S5+"}},
               {w[5] - 2, {"clip"}},
               {w[5] - 2, {"S5-", "S6+"}},
               {w[6], {"complete"}}}};
    case 3:
      return {
          {{w[0], {"S1-", "S2+"}}, {w[1], {"Door+"}}, {w[2], {}}}, with({"S2-"}), {{w[3], {"S2-", "S3+"}}, {w[4], {"complete"}}}};
    case 4:
      // The shortest routine: its check already comes after wait2, at 1.25 + 2.5 = 3.75 s.
      return {{{w[0], {"S1-", "S2+"}}, {w[1], {}}}, with({"S2-"}), {{w[2], {"S2-", "S3+"}}, {w[3], {"complete"}}}};
    default:
      // The books are swapped before the check, which therefore falls at 1.25 + 2.5 + 0.4 + 0.8 +
      // 1.75 = 6.7 s, with shot 4 on screen.
      return {{{w[0], {"S1-", "S2+"}}, {w[1], {"S2-", "S3+"}}, {0.4, {"Book1-", "Book2+"}}, {0.8, {"S3-", "S4+"}}, {w[2], {}}},
              with({"S4-"}),
              {{w[3], {"S4-", "S5+"}}, {w[4], {"S5-", "S6+"}}, {w[5], {"complete"}}}};
  }
}

struct Timed {
  double t;
  std::string what;
};

std::string show(const std::vector<Timed>& line) {
  std::string s;
  // Cuts the time to five characters, so 12.200000 is printed as 12.20 and 5.500000 as 5.500.
  for (const Timed& e : line) s += std::to_string(e.t).substr(0, 5) + " " + e.what + "\n";
  return s;
}

TEST_F(FatherRoutines, EachRoutinePlaysItsStepsInOrderWithItsOwnWaits) {
  // No two values are equal. Routines with fewer waits take the first n of them.
  const std::vector<double> w = {1.25, 2.5, 1.75, 3.0, 1.5, 4.25, 2.0};
  // Props of all routines are watched at every level, so a routine that touches another one's
  // objects is caught as well.
  const std::vector<std::string> watched = {"/Shots/S1", "/Shots/S2", "/Shots/S3", "/Shots/S4", "/Shots/S5",
                                            "/Shots/S6", "/Shirt1",   "/Shirt2",   "/Glass1",   "/Glass2",
                                            "/Book1",    "/Book2",    "/AIDad",    "/DadCam",   "/Timer"};
  for (int level = 1; level <= 5; ++level)
    for (bool out : {true, false}) {
      SCOPED_TRACE(testing::Message() << "level " << level << (out ? " out" : " caught"));
      fresh();
      std::string waits;
      const std::size_t n = level <= 2 ? 7 : level == 3 ? 5 : level == 4 ? 4 : 6;
      for (std::size_t i = 0; i < n; ++i)
        waits += std::string(i > 0 ? ", " : "") + "\"wait" + std::to_string(i + 1) + "\": " + std::to_string(w[i]);
      load(3, routine_level(level, waits), routine_extra);
      h->prefs().set_int(Keys::Selected_level_mode3, level);
      const std::string lvl = level_path();
      // The player's place is settled before the routine starts, so the check finds the same
      // answer whenever it comes.
      if (out) enter(lvl + "/Exit", "/Walker");
      if (!out) enter(lvl + "/Zone", "/Walker");
      enter(lvl + "/Start", "/Walker");

      // The expected timeline, events of one moment in name order.
      const RoutineScript script = routine_script(level, w);
      std::vector<Timed> expected;
      double t = 0;
      for (const RoutineStep& s : script.before) {
        t += s.after;
        for (const std::string& e : s.events) expected.push_back({t, e});
      }
      if (out)
        for (const RoutineStep& s : script.ending) {
          t += s.after;
          for (const std::string& e : s.events) expected.push_back({t, e});
        }
      else
        for (const std::string& e : script.caught) expected.push_back({t, e});
      const double end = t;

      // What happens, frame by frame.
      std::map<std::string, bool> was;
      // Door and Wardrobe are written without a slash and stand for their Animator being enabled;
      // a name with a path stands for the object being active. The door counts only up to level 3,
      // the routines that have one.
      auto look = [&](const std::string& name) -> bool {
        if (name == "Door") return level <= 3 && get<bw::Animator>("/Door")->enabled();
        if (name == "Wardrobe") return get<bw::Animator>("/Wardrobe")->enabled();
        return h->active(name);
      };
      // The starting state is taken after the triggers have been entered, so what they switched
      // themselves, such as the countdown coming on, is not reported as an event.
      for (const std::string& p : watched) was[p] = look(p);
      for (const char* p : {"Door", "Wardrobe"}) was[p] = look(p);
      bool woke = false, picked = false, done = false;
      std::size_t clips = 0;
      std::vector<Timed> seen;
      // Watches three seconds beyond the last expected step, so that something happening too late
      // or once too often is still recorded.
      for (int f = 1; f <= static_cast<int>((end + 3) * 60); ++f) {
        h->step();
        const double now = f / 60.0;
        std::vector<std::string> moment;
        // `on` refers to the stored state and is flipped at each change, so an object that goes on
        // and off again gives two events.
        for (auto& [name, on] : was)
          if (look(name) != on) {
            on = !on;
            // "/Shots/S1" becomes "S1". For "Door" rfind finds nothing and returns npos; npos + 1
            // wraps to 0, which keeps the whole name.
            const std::string short_name = name.substr(name.rfind('/') + 1);
            moment.push_back(short_name + (on ? "+" : "-"));
          }
        // These have no off state to watch. The flags report each of them once, at the first frame
        // where it holds.
        if (!woke && get<bw::Animator>("/Bed")->get_bool("wake up")) moment.push_back("Bed wake up"), woke = true;
        if (!picked && get<bw::Animator>("/Clothes")->get_bool("pick")) moment.push_back("Clothes pick"), picked = true;
        // Compares with the number of clips already reported, so a clip played twice appears as
        // two events.
        if (get<bw::AudioSource>("/Radio")->one_shots().size() > clips) moment.push_back("clip"), ++clips;
        if (!done && completed()) moment.push_back("complete"), done = true;
        for (const std::string& e : moment) seen.push_back({now, e});
      }
      // Events within 0.05 s count as one moment and are ordered by name, because frames round the
      // times and the two lists name simultaneous events in different orders. This relies on
      // separate moments lying well apart; the shortest gap in the scripts is 0.4 s.
      auto by_time_then_name = [](const Timed& a, const Timed& b) {
        return std::abs(a.t - b.t) > 0.05 ? a.t < b.t : a.what < b.what;
      };
      std::stable_sort(expected.begin(), expected.end(), by_time_then_name);
      std::stable_sort(seen.begin(), seen.end(), by_time_then_name);
      // The lists must agree in length first, so an extra or a missing event fails even if all the
      // others match. Then each pair needs the same name and times less than 0.05 s, or three
      // frames, apart.
      bool same = seen.size() == expected.size();
      for (std::size_t i = 0; same && i < seen.size(); ++i)
        same = seen[i].what == expected[i].what && std::abs(seen[i].t - expected[i].t) < 0.05;
      EXPECT_TRUE(same) << "expected\n" << show(expected) << "seen\n" << show(seen);
    }
}

TEST_F(FatherRoutines, TheWatchedZoneFollowsThePlayerOnly) {
  load(3, routine_level(1, ones(1)), routine_extra + std::string(R"(, {"name": "Cat", "tag": "Opponent"})"));
  auto* zone = get<stay_trigger>(level_path() + "/Zone");
  // The cat carries another tag. Its entering must not set the flag, and its leaving further down
  // must not clear it while the player is still inside.
  enter(level_path() + "/Zone", "/Cat");
  EXPECT_FALSE(zone->isIn);
  enter(level_path() + "/Zone", "/Walker");
  EXPECT_TRUE(zone->isIn);
  leave(level_path() + "/Zone", "/Cat");
  EXPECT_TRUE(zone->isIn);
  leave(level_path() + "/Zone", "/Walker");
  EXPECT_FALSE(zone->isIn);
}

using MothersTasks = LevelsFixture;

const char* mom_level = R"({"children": [
    {"name": "Point", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "MomTask",
      "Dialoguebox": "/M/Box", "Dialoguebox1": "/M/Box1", "fadein": "/M/Fade", "Footpair": "/M/Trail", "Footpair1": "/M/Trail1",
      "ItemTopick": "/M/Item", "Handover_item": "/M/Handover", "footPrintCook": "/M/CookTrail", "cookingItem1": "/M/Pan"}]}]})";
const char* mom_extra = R"(, {"name": "M", "children": [{"name": "Box", "active": false}, {"name": "Box1", "active": false},
    {"name": "Fade", "active": false}, {"name": "Trail"}, {"name": "Trail1", "active": false}, {"name": "Item"},
    {"name": "Handover", "active": false}, {"name": "CookTrail", "active": false}, {"name": "Pan", "active": false}]},
    {"name": "Walker", "tag": "Player"})";

TEST_F(MothersTasks, TheHandOverSceneRevealsTheTrailOrTheCookingByLevel) {
  struct Case {
    int level;
    bool trail, cooking;
  };
  // Level 5 reveals the second trail, level 4 the cooking, and level 7 stands for levels that get
  // neither.
  for (const Case c : {Case{5, true, false}, Case{4, false, true}, Case{7, false, false}}) {
    SCOPED_TRACE(c.level);
    fresh();
    load(1, mom_level, mom_extra, c.level);
    const std::string point = level_path() + "/Point";
    enter(point, "/Walker");
    EXPECT_TRUE(h->active("/M/Box"));
    EXPECT_FALSE(h->active("/M/Trail"));
    // The checks fall at 0.75, 2.25, 3.25 and 5.25 s after entering, between the steps of the
    // scene and not on them, so a frame more or less changes nothing.
    h->run(0.75);
    EXPECT_FALSE(get<bw::BoxCollider>(point)->enabled());
    h->run(1.5);
    EXPECT_FALSE(h->active("/M/Item"));
    EXPECT_TRUE(h->active("/M/Fade"));
    h->run(1);
    EXPECT_FALSE(h->active("/M/Fade"));
    EXPECT_FALSE(h->active("/M/Box"));
    EXPECT_TRUE(h->active("/M/Handover"));
    EXPECT_TRUE(h->active("/M/Box1"));
    // The trail is already there at 3.25 s, together with the second box; the cooking is looked
    // for only at 5.25 s, when that box is gone.
    EXPECT_EQ(h->active("/M/Trail1"), c.trail);
    h->run(2);
    EXPECT_FALSE(h->active("/M/Box1"));
    EXPECT_EQ(h->active("/M/CookTrail"), c.cooking);
    EXPECT_EQ(h->active("/M/Pan"), c.cooking);
  }
}

TEST_F(MothersTasks, TheSmallerPointsSwapTheirObjectsOnTime) {
  load(1, R"({"children": [
      {"name": "P1", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "MomTask1", "Itemtohide": "/M/Item", "Itemtoshow": "/M/Handover"}]},
      {"name": "P2", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "MomTask2", "Itemtohide": "/M/Box1",
        "Itemtoshow": "/M/Pan", "gift2": "/M/Trail", "Footpair": "/M/Trail1", "pickup_btn": "/M/Box"}]},
      {"name": "P3", "components": [{"type": "BoxCollider", "is_trigger": true}, {"type": "MomTask3", "Itemtoshow": "/M/CookTrail"}]}]})",
       mom_extra);
  // Box1 is what P2 hides, and it starts inactive in the shared scene. It is switched on here so
  // that hiding it can be observed.
  obj("/M/Box1")->set_active(true);
  // All three points are entered in the same moment and share one clock, read at 0.95, 1.05, 1.45
  // and 1.85 s.
  for (const char* p : {"/P1", "/P2", "/P3"}) enter(level_path() + p, "/Walker");
  EXPECT_TRUE(h->active("/M/Box"));  // the pick-up button at once
  h->run(0.95);
  EXPECT_FALSE(h->active("/M/CookTrail"));
  h->run(0.1);
  EXPECT_FALSE(h->active("/M/Item"));
  EXPECT_TRUE(h->active("/M/CookTrail"));
  EXPECT_FALSE(h->active("/M/Handover"));
  h->run(0.4);
  EXPECT_TRUE(h->active("/M/Handover"));
  // The trail serves as gift2 here. It is still on at 1.45 s and gone at 1.85 s, when the pan and
  // the second trail have taken over.
  EXPECT_TRUE(h->active("/M/Trail"));
  h->run(0.4);
  EXPECT_FALSE(h->active("/M/Trail"));
  EXPECT_TRUE(h->active("/M/Pan"));
  EXPECT_TRUE(h->active("/M/Trail1"));
  EXPECT_FALSE(h->active("/M/Box1"));
  for (const char* p : {"/P1", "/P2", "/P3"}) EXPECT_FALSE(get<bw::BoxCollider>(level_path() + p)->enabled()) << p;
}

using Homework = LevelsFixture;

// The study sheet on a canvas of its own, each answer a button of its own place, so the presses
// land as a finger's would.
const char* homework_level = R"({"children": [{"name": "Panel", "components": [
    {"type": "Canvas", "reference_resolution": [1280, 720]},
    {"type": "HomeWorkHandler",
    "RightButtons": ["./R0", "./R1", "./R2"], "WrongButtons": ["./W0", "./W1", "./W2"],
    "RightTexture": ["tick0", "tick1", "tick2"], "WrongTextures": ["cross0", "cross1", "cross2"],
    "Ok_Button": "./Ok", "mStudyCanvas": "./"}],
  "children": [
    {"name": "R0", "components": [{"type": "RectTransform", "anchored_position": [-300, 150], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 0}]}]},
    {"name": "R1", "components": [{"type": "RectTransform", "anchored_position": [-300, 0], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 1}]}]},
    {"name": "R2", "components": [{"type": "RectTransform", "anchored_position": [-300, -150], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 2}]}]},
    {"name": "W0", "components": [{"type": "RectTransform", "anchored_position": [300, 150], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 3}]}]},
    {"name": "W1", "components": [{"type": "RectTransform", "anchored_position": [300, 0], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 4}]}]},
    {"name": "W2", "components": [{"type": "RectTransform", "anchored_position": [300, -150], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "CompareAnswer", "arg": 5}]}]},
    {"name": "Ok", "active": false, "components": [{"type": "RectTransform", "anchored_position": [0, -280], "size_delta": [200, 80]}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "../", "handler": "Complete_Pressed"}]}]}]}]})";

TEST_F(Homework, ThreeQuestionsAnsweredRightBringUpTheFinishButton) {
  load(1, homework_level, "", 9);
  const std::string panel = level_path() + "/Panel/";
  // A wrong answer shows its cross but does not count and does not close the question: R1 can
  // still be pressed later on.
  h->press(panel + "W1");
  EXPECT_EQ(get<bw::Image>(panel + "W1")->active_sprite(), "cross1");
  // One question pressed again and again counts once.
  for (int i = 0; i < 3; ++i) h->press(panel + "R0");
  EXPECT_EQ(gsh()->options_count(), 1);
  EXPECT_EQ(get<bw::Image>(panel + "R0")->active_sprite(), "tick0");
  // The right answer closes both buttons of its question, so the wrong one can no longer be chosen
  // either.
  EXPECT_FALSE(get<bw::Button>(panel + "W0")->interactable);
  EXPECT_FALSE(get<bw::Button>(panel + "R0")->interactable);
  // Calling the handler directly goes round the disabled buttons. An answer already given (0) and
  // a number outside 0 to 5 (9) must both leave the count at 1.
  get<HomeWorkHandler>(level_path() + "/Panel")->CompareAnswer(0);
  get<HomeWorkHandler>(level_path() + "/Panel")->CompareAnswer(9);
  EXPECT_EQ(gsh()->options_count(), 1);
  // Finishing with one question of three answered does nothing; the panel stays open.
  get<HomeWorkHandler>(level_path() + "/Panel")->Complete_Pressed();
  EXPECT_TRUE(h->active(panel));

  // The questions may be answered in any order. After this one the count is 2 and the finish
  // button is still hidden.
  h->press(panel + "R2");
  EXPECT_FALSE(h->active(panel + "Ok"));
  h->press(panel + "R1");
  EXPECT_EQ(gsh()->options_count(), 3);
  EXPECT_TRUE(h->active(panel + "Ok"));
  h->press(panel + "Ok");
  EXPECT_TRUE(h->active("/UI/Fade"));
  EXPECT_FALSE(h->active(level_path() + "/Panel"));
  // Completion follows two seconds after the fade begins: not yet at 1.9 s, done at 2.1 s.
  h->run(1.9);
  EXPECT_FALSE(completed());
  h->run(0.2);
  EXPECT_TRUE(completed());
}

using Hints = LevelsFixture;

TEST_F(Hints, EachActivationShowsTheHintForTwoSeconds) {
  // The bubble is a sibling of the tip and not its child, so it has a state of its own that the
  // hint must switch.
  load(1, R"({"children": [{"name": "Tip", "active": false, "components": [{"type": "Hint", "hint": "../Bubble"}]},
      {"name": "Bubble", "active": false}]})");
  bw::Object* tip = obj(level_path() + "/Tip");
  tip->set_active(true);
  EXPECT_TRUE(h->active(level_path() + "/Bubble"));
  // 1.95 s and then 2.05 s enclose the two seconds.
  h->run(1.95);
  EXPECT_TRUE(h->active(level_path() + "/Bubble"));
  h->run(0.1);
  EXPECT_FALSE(h->active(level_path() + "/Bubble"));
  tip->set_active(false);
  // Switching the tip off and on again must start a full new showing, including its end, and not
  // just the first one.
  tip->set_active(true);
  EXPECT_TRUE(h->active(level_path() + "/Bubble"));
  h->run(2.05);
  EXPECT_FALSE(h->active(level_path() + "/Bubble"));
}

}  // namespace
}  // namespace brightwood::test
