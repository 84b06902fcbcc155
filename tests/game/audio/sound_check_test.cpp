// A sound check: walkthroughs played as a player plays them, with an ear on the mixer every frame.
// The sounds a player expects must start when their events happen, and what plays together must
// never add up past full scale.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/audio/WorldSounds.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/journal.hpp"
#include "platform/harness/harness_script.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood {
namespace {

// Writes down every start of an audible sound, and the loudest sum of peaks of any frame.
struct Ear : bw::System {
  std::map<std::string, int> started;  // clip: audible starts
  std::map<std::uint64_t, bool> seen;
  float loudest = 0;
  void end_frame(bw::World& w) override {
    const auto* mixer = w.facility<bw::AudioMixer>();
    const auto* lib = w.facility<bw::AudioLibrary>();
    if (mixer == nullptr) return;
    float sum = 0;
    for (const bw::PlayingSound& s : mixer->collect()) {
      sum += s.volume * (lib != nullptr ? lib->peak(s.clip) : 1.0f);
      if (s.volume > 0.02f && !seen[s.id]) {
        seen[s.id] = true;
        ++started[s.clip];
      }
    }
    loudest = std::max(loudest, sum);
  }
  int starts_of(const std::string& prefix) const {
    int n = 0;
    for (const auto& [clip, count] : started)
      if (clip.rfind(prefix, 0) == 0) n += count;
    return n;
  }
};

struct Case {
  const char* script;
  std::vector<std::pair<const char*, int>> at_least;  // clip name prefix: audible starts
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Walk to the car, drive home: footsteps, the engine starting and pulling, the sting.
      {"1-1.script",
       {{"step_", 4},
        {"engine_start", 1},
        {"engine_drive", 1},
        {"engine_idle", 1},
        {"park_music", 1},
        {"amb_park", 1},
        {"level_complete", 1}}},
      // The dog's walk: paws, and the sting at the end.
      {"2-1.script", {{"paw_", 8}, {"item_chime", 3}, {"level_complete", 1}}},
      // The son's footsteps on the garden's grass, the door, the sting.
      {"3-1.script", {{"step_grass", 5}, {"door", 1}, {"level_complete", 1}}},
      // The watcher sees the dog: its cry and the tension layer, then the failure.
      {"2-10-caught.script", {{"spotted", 1}, {"tension_music", 1}, {"level_failed", 1}}},
      // Shopping: a thing picked up.
      {"1-3.script", {{"pick_up", 1}, {"level_complete", 1}}},
      // A running-out clock ticks through its last seconds before the level fails, with the
      // tension layer under them.
      {"1-2-timeout.script", {{"countdown_tick", 5}, {"tension_music", 1}, {"step_floor", 5}, {"level_failed", 1}}},
      // Home alone: each thing breaks as it is made (china, soft, glass, plastic), the house's own
      // piece and ambience, a cue as Mum walks in.
      {"2-3.script",
       {{"smash_china", 3},
        {"thud_soft", 2},
        {"smash_glass", 1},
        {"smash_plastic", 1},
        {"mayhem_music", 1},
        {"amb_house", 1},
        {"scene_cue", 1},
        {"paw_floor", 20},
        {"level_complete", 1}}},
      // The market: fruit, wood, glass, a balloon and coins.
      {"2-5.script",
       {{"squash", 2}, {"smash_wood", 3}, {"smash_glass", 2}, {"pop", 1}, {"coin", 3}, {"amb_market", 1}, {"level_complete", 1}}},
      // Dad chases the son: the tension layer comes in, and the cry.
      {"3-1-caught.script", {{"tension_music", 1}, {"spotted", 1}, {"mode3_music", 1}, {"level_failed", 1}}},
      // The car's drive to the hospital: the place's piece at the start, tyres on the hard turns;
      // footsteps change with the ground (the garden's grass, the hospital car park's asphalt).
      {"1-6.script",
       {{"hospital_music", 1},
        {"amb_hospital", 1},
        {"engine_drive", 1},
        {"tyre_skid", 1},
        {"step_grass", 5},
        {"step_road", 3},
        {"level_complete", 1}}},
  };
  return all;
}

class SoundCheck : public testing::FrontendFixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SoundCheck, WalkthroughSoundsItsEventsAndNeverClips) {
  const Case& c = cases()[GetParam()];
  std::string why;
  const auto text = bw::read_script_file(std::filesystem::path(BW_SOURCE_DIR) / "data/walkthroughs" / c.script, why);
  ASSERT_TRUE(text.has_value()) << c.script << ": " << why;
  bw::clear_journal();
  h = std::make_unique<bw::Harness>(persistent(), game_modules());
  Ear ear;
  h->world().add_system(&ear);
  ASSERT_TRUE(h->start(0));
  const bw::ScriptResult r = bw::run_script(*h, *text);
  h->world().remove_system(&ear);
  EXPECT_TRUE(r.ok) << c.script << ": " << r.message;
  std::string heard;
  for (const auto& [clip, n] : ear.started) heard += " " + clip + "x" + std::to_string(n);
  for (const auto& [clip, n] : c.at_least) EXPECT_GE(ear.starts_of(clip), n) << c.script << ": " << clip << "; heard:" << heard;
  EXPECT_LE(ear.loudest, 1.0f + 1e-4f) << c.script << " adds up past full scale";
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, SoundCheck, ::testing::Range<std::size_t>(0, cases().size()), [](const auto& info) {
  std::string name = cases()[info.param].script;
  name = name.substr(0, name.find('.'));
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return "Level_" + name;
});

// The ground's sound by what the scene says it is made of, or else by its name.
TEST(WorldSoundsGround, MaterialsAndNamesGiveTheSurface) {
  const std::vector<std::pair<std::string, std::string>> materials = {
      {"asphalt", "road"}, {"pavement", "path"}, {"tiles", "floor"}, {"wood", "floor"},
      {"grass", "grass"},  {"roof_tiles", ""},   {"water", ""}};
  for (const auto& [material, surface] : materials) EXPECT_EQ(WorldSounds::surface_of_material(material), surface) << material;
  bw::World w;
  bw::Object* house = w.create("House");
  const std::vector<std::pair<bw::Object*, std::string>> names = {{w.create("MainRoad"), "road"},
                                                                  {w.create("PavementW"), "path"},
                                                                  {w.create("Rug", house), "floor"},
                                                                  {w.create("Ground"), "grass"},
                                                                  {nullptr, "grass"}};
  for (const auto& [o, surface] : names) EXPECT_EQ(WorldSounds::surface_of(o), surface) << (o ? o->name() : "nothing");
}

// What breaks sounds of what it is made of, by its name or its parent's; tyres slide on hard
// turns only once the car is quick, and on hard braking from a lower speed.
TEST(WorldSoundsFeedback, BreakingByMaterialAndTyresBySlip) {
  bw::World w;
  bw::Object* garden = w.create("Garden");
  const std::vector<std::pair<bw::Object*, std::string>> things = {{w.create("Plant2", garden), "smash_china"},
                                                                   {w.create("KitchenTable"), "smash_wood"},
                                                                   {w.create("Sofa"), "thud_soft"},
                                                                   {w.create("Bottles1"), "smash_glass"},
                                                                   {w.create("Balloon"), "pop"},
                                                                   {w.create("Cabinet"), "smash_wood"},
                                                                   {w.create("RubbishBin"), "smash_metal"},
                                                                   {w.create("Leaf", w.create("Laptop")), "smash_plastic"},
                                                                   {w.create("Thing"), "smash_wood"}};
  for (const auto& [o, clip] : things) EXPECT_EQ(WorldSounds::breaking_sound(*o), clip) << o->name();
  struct Slip {
    float speed, steering, braking;
    bool skids;
  };
  const Slip slips[] = {{0.2f, 1.0f, 0.0f, false}, {0.5f, 1.0f, 0.0f, false}, {0.9f, 1.0f, 0.0f, true},
                        {0.9f, 0.2f, 0.0f, false}, {0.3f, 0.0f, 1.0f, false}, {0.6f, 0.0f, 1.0f, true},
                        {0.6f, 0.0f, 0.2f, false}, {1.0f, 0.0f, 0.0f, false}};
  for (const Slip& c : slips)
    EXPECT_EQ(WorldSounds::tyre_slip(c.speed, c.steering, c.braking) > WorldSounds::skid_from, c.skids)
        << c.speed << " " << c.steering << " " << c.braking;
}

}  // namespace
}  // namespace brightwood
