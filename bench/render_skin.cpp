// The skeletal animation of a crowd, headless: fifty characters blending idle, walk and run
// (and one of them cross-fading into a jump) sampled, blended and turned into skin matrices, as
// every frame does before drawing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/anim/skin_player.hpp"
#include "platform/render/model.hpp"

namespace bw {
namespace {

void BM_SkinPose50(benchmark::State& state) {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/data/models/test/test_rig.glb", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  const auto model = load_model(bytes.str(), why);
  if (model == nullptr) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int idle = model->find_clip("idle"), walk = model->find_clip("walk"), run = model->find_clip("run"),
            jump = model->find_clip("jump");
  constexpr int characters = 50;
  std::vector<SkinPlayer> players;
  for (int i = 0; i < characters; ++i) players.emplace_back(static_cast<float>(i) / characters);
  Pose pose;
  std::vector<Mat4> matrices;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < characters; ++i) {
      const float w = static_cast<float>((i + frame) % 200) / 100.0f;  // 0..2, changing every frame
      std::vector<ClipRequest> wanted = {{idle, std::max(0.0f, 1 - w), true, 1, false},
                                         {walk, std::max(0.0f, 1 - std::abs(w - 1)), true, 1, true},
                                         {run, std::max(0.0f, w - 1), true, 1, true}};
      if (i == 0 && frame % 60 < 30) wanted = {{jump, 1, false}};
      players[static_cast<std::size_t>(i)].update(wanted, 1.0 / 60, model->clips);
      players[static_cast<std::size_t>(i)].pose(model->skeleton, model->clips, pose);
      skin_matrices(model->skeleton, pose, matrices);
      benchmark::DoNotOptimize(matrices.data());
    }
  }
  state.counters["characters"] = characters;
}
BENCHMARK(BM_SkinPose50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
