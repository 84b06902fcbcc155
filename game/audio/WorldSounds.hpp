#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class AudioSource;
class CarController;
class MeshRenderer;
class Object;
}  // namespace bw

namespace brightwood {

// The sounds of play that come from the engine's moving pieces, heard in every level without a
// word in its data: footsteps of the people and paws of the dog (by the ground underfoot), the
// player's car (a start, an engine that rises with speed and throttle, a stop, its tyres on hard
// turns and braking), a cue as a cutscene begins, the traffic
// going by and its horn when something is in its way, the watcher's cry when it starts a chase
// and a tick a second through a countdown's last ten, with a tension layer of music under those
// last seconds and under a chase. It lives beside the sound manager and
// keeps its sources there, following what they belong to, so no scene object gains a child.
class WorldSounds : public bw::Behaviour {
 public:
  static constexpr float person_stride = 0.75f;  // metres between two footsteps
  static constexpr float paw_stride = 0.45f;
  static constexpr float tick_below = 10.0f;  // seconds left when the countdown starts ticking
  static constexpr float horn_distance = 7.0f;
  static constexpr double horn_pause = 5.0;
  static constexpr float tension_volume = 0.6f;
  static constexpr float tension_fade = 0.5f;  // volume a second, in and out
  // Tyres squeal from this much slip (0..1: hard steering at speed, or braking hard).
  static constexpr float skid_from = 0.35f;

  void update() override;
  void on_disable() override;

  // A one-shot heard where `where` is now (a pick-up, a chime, something breaking); nothing
  // without a sound manager. For the game's behaviours: one line where their event happens.
  static void play_at(const bw::Object& where, const std::string& clip, float volume = 1.0f);

  // What breaking `thing` sounds like, by the words in its name (and its parents'): one of the
  // smash_ clips (wood, glass, china, metal, plastic), thud_soft, squash or pop; play_at gives a
  // "smash" this clip.
  static std::string breaking_sound(const bw::Object& thing);
  // How hard a car's tyres slide, 0..1, from its speed share, steering and pedal.
  static float tyre_slip(float speed_share, float steering, float pedal_against_motion);

  // The ground by the names of what it is (and its parents): "grass", "path", "floor" or "road".
  static std::string surface_of(const bw::Object* ground);
  // The ground by a material of the flat pieces laid on it (asphalt, pavement, tiles, wood,
  // grass); empty for a material that says nothing.
  static std::string surface_of_material(const std::string& material);

  static void describe(bw::TypeBuilder<WorldSounds>& t);

 private:
  struct Walker {
    bw::Ref<bw::Object> body;
    bw::Ref<bw::AudioSource> source;
    bool paws = false;
    bw::Vec3 last{0, 0, 0};
    float travelled = 0;
  };
  struct Car {
    bw::Ref<bw::CarController> car;
    bw::Ref<bw::AudioSource> idle, drive, once, tyres;
    bool running = false;
  };
  struct Scene {
    bw::Ref<bw::Behaviour> scene;  // a HeardScene
    bool playing = false;
  };
  struct Traffic {
    bw::Ref<bw::Object> body;
    bw::Ref<bw::AudioSource> motor;
    double last_horn = -100;
  };
  struct Clock {
    bw::Ref<bw::Behaviour> countdown;  // a HeardCountdown
    float last = 0;
  };
  struct Watcher {
    bw::Ref<bw::Behaviour> patrol;  // a HeardWatcher
    bw::Ref<bw::AudioSource> source;
    bool chasing = false;
  };

  void look_for_actors();
  // The surface under `feet`: the highest flat piece there, else what the ray down hit.
  std::string ground_at(bw::Vec3 feet, const bw::Object* below) const;
  bw::AudioSource* make_source(const std::string& name, float volume, int priority);
  void walk(Walker& w);
  void drive(Car& c);
  void pass(Traffic& t);
  void tick(Clock& c);
  void watch(Watcher& w);
  void cue(Scene& s);
  void play_flat(const std::string& clip, float volume);
  void tension(bool wanted);
  void forget_gone();

  std::vector<Walker> walkers_;
  std::vector<Car> cars_;
  std::vector<Traffic> traffic_;
  std::vector<Clock> clocks_;
  std::vector<Watcher> watchers_;
  std::vector<Scene> scenes_;
  bw::Ref<bw::AudioSource> tension_;
  bw::Ref<bw::AudioSource> cue_;
  struct Ground {
    bw::Ref<bw::MeshRenderer> mesh;
    std::string surface;
    bw::Vec3 centre{0}, half{0};  // its box in the object's own axes: the shape's, or the model's bounds
  };
  std::vector<bw::Ref<bw::AudioSource>> spots_;  // for play_at, each held where its shot began
  std::vector<Ground> grounds_;                  // flat pieces that say what they are
  double next_look_ = 0;
  bool frozen_ = false;
};

}  // namespace brightwood
