/*
 * Turns what moving pieces do in the world into sound. Each frame update() first drops entries
 * whose subject has gone, looks for newcomers twice a second, then lets one method per kind of
 * actor move that actor's source and compare its present state with the state kept from the last
 * frame; a change sets off a one-shot or a loop. Those steps leave flags behind (a running car, a
 * chase, the seconds left) that later steps of the same frame read, so their order matters. Other
 * game code enters through the static play_at(), which finds the live instance on the sound
 * manager's object.
 */
#include "game/audio/WorldSounds.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/audio/SoundManager_Script.hpp"
#include "game/audio/heard.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/text.hpp"
#include "platform/movers/car_controller.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {
namespace {

// A character controller's answer comes first, then that of the first HeardPaws on the object. A
// body with neither counts as grounded, so its steps depend on distance alone.
bool is_on_ground(const bw::Object& body) {
  if (const auto* c = body.get<bw::ThirdPersonCharacter>()) return c->grounded();
  for (const auto& b : body.behaviours())
    if (const auto* paws = dynamic_cast<const HeardPaws*>(b.get())) return paws->heard_on_ground();
  return true;  // walked by the navigation mesh
}

// Height is left out, so on a stair only the ground-plane part of the movement counts towards a
// stride.
float flat_distance(bw::Vec3 a, bw::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The behaviour that is a heard piece (each of them is one).
template <typename Heard>
bw::Behaviour* behaviour_of(Heard* h) {
  // A cross-cast from the Heard type to the engine's base class. Callers use the result without a
  // null check, so a class that implements a Heard type must derive from bw::Behaviour too.
  return dynamic_cast<bw::Behaviour*>(h);
}

}  // namespace

// Climbs from the object that was hit to its root, and the nearest name holding a known word
// decides. A null ground, or a chain of names with no known word, counts as grass.
std::string WorldSounds::surface_of(const bw::Object* ground) {
  for (const bw::Object* o = ground; o != nullptr; o = o->parent()) {
    const std::string n = bw::lower(o->name());
    // Road words must be tried before the grass ones: "parking" contains "park", so "Parking Lot"
    // would otherwise sound like grass.
    for (const char* road : {"road", "street", "crossing", "parking"})
      if (n.find(road) != std::string::npos) return "road";
    for (const char* path : {"path", "pavement", "sidewalk", "pave"})
      if (n.find(path) != std::string::npos) return "path";
    for (const char* floor : {"floor", "house", "hospital", "shop", "market", "room", "stair", "kitchen"})
      if (n.find(floor) != std::string::npos) return "floor";
    for (const char* grass : {"grass", "park", "garden", "lawn", "terrain", "ground"})
      if (n.find(grass) != std::string::npos) return "grass";
  }
  return "grass";
}

// Matches parts of names, which is why the table's order matters: "cabinet" contains "bin" and
// "cardboard" contains "car", and both would turn to metal if those short words stood first. Check
// a new word against the ones below it in the same way.
std::string WorldSounds::breaking_sound(const bw::Object& thing) {
  struct Word {
    const char* word;
    const char* clip;
  };
  // The first word found wins, so the more telling ones come first.
  static const Word words[] = {
      {"cabinet", "smash_wood"},  {"cardboard", "smash_wood"}, {"balloon", "pop"},        {"melon", "squash"},
      {"fruit", "squash"},        {"tomato", "squash"},        {"cushion", "thud_soft"},  {"pillow", "thud_soft"},
      {"sofa", "thud_soft"},      {"bed", "thud_soft"},        {"glass", "smash_glass"},  {"bottle", "smash_glass"},
      {"window", "smash_glass"},  {"lamp", "smash_glass"},     {"mirror", "smash_glass"}, {"vase", "smash_china"},
      {"cup", "smash_china"},     {"plate", "smash_china"},    {"mug", "smash_china"},    {"pot", "smash_china"},
      {"plant", "smash_china"},   {"bowl", "smash_china"},     {"car", "smash_metal"},    {"bin", "smash_metal"},
      {"can", "smash_metal"},     {"pan", "smash_metal"},      {"sign", "smash_metal"},   {"pole", "smash_metal"},
      {"fridge", "smash_metal"},  {"laptop", "smash_plastic"}, {"toy", "smash_plastic"},  {"bucket", "smash_plastic"},
      {"phone", "smash_plastic"}, {"remote", "smash_plastic"}, {"table", "smash_wood"},   {"chair", "smash_wood"},
      {"crate", "smash_wood"},    {"box", "smash_wood"},       {"fence", "smash_wood"},   {"bench", "smash_wood"},
      {"shelf", "smash_wood"},    {"door", "smash_wood"}};
  // All words are tried on the object's own name before its parent's. A "Mesh_01" under
  // "Glass_Table" finds nothing itself, then takes smash_glass from the parent, as "glass" stands
  // before "table".
  for (const bw::Object* o = &thing; o != nullptr; o = o->parent()) {
    const std::string n = bw::lower(o->name());
    for (const Word& w : words)
      if (n.find(w.word) != std::string::npos) return w.clip;
  }
  return "smash_wood";
}

// Turning counts from a speed share of 0.45 and fully from 0.85, braking from 0.25 and fully from
// 0.65. At 0.65 with full steering and half a pedal against the motion, turn is 0.5 and brake is
// 0.5.
float WorldSounds::tyre_slip(float speed_share, float steering, float pedal_against_motion) {
  const float s = std::clamp(speed_share, 0.0f, 1.0f);
  // Turning hard slides only once the car is quick; braking hard slides from a lower speed.
  const float turn = std::clamp(std::abs(steering), 0.0f, 1.0f) * std::clamp((s - 0.45f) / 0.4f, 0.0f, 1.0f);
  const float brake = std::clamp(pedal_against_motion, 0.0f, 1.0f) * std::clamp((s - 0.25f) / 0.4f, 0.0f, 1.0f);
  // The stronger of the two rather than their sum, which keeps the result within 0..1.
  return std::max(turn, brake);
}

// Compares the whole name, unlike surface_of(): "Wood" gives floor but "wood_dark" gives an empty
// string. look_for_actors() relies on the empty result to try the object's name instead.
std::string WorldSounds::surface_of_material(const std::string& material) {
  const std::string m = bw::lower(material);
  if (m == "asphalt" || m == "road") return "road";
  if (m == "pavement" || m == "gravel" || m == "stone") return "path";
  if (m == "tiles" || m == "wood" || m == "carpet" || m == "floor") return "floor";
  if (m == "grass" || m == "soil") return "grass";
  return {};
}

// Flat pieces go before the object under the ray, so a path laid over terrain sounds like a path.
// Of the pieces whose rectangle holds the feet, the highest top wins; on equal tops the first in
// the list stays.
std::string WorldSounds::ground_at(bw::Vec3 feet, const bw::Object* below) const {
  float best = -1e9f;
  std::string found;
  for (const auto& g : grounds_) {
    const bw::MeshRenderer* m = g.mesh.get();
    if (m == nullptr || !m->active_and_enabled()) continue;
    const bw::Object* o = m->object();
    // Undoing the piece's rotation and centre offset puts the feet in the box's own axes, so a
    // path laid diagonally is tested against its true rectangle.
    const bw::Vec3 local = glm::inverse(o->rotation()) * (feet - o->position()) - g.centre;
    // Rotation is not applied to the height, so this fits pieces turned only about the vertical
    // axis.
    const float top = o->position().y + g.centre.y + g.half.y;
    if (std::abs(local.x) > g.half.x || std::abs(local.z) > g.half.z) continue;
    // With feet at height 2, tops from 0.5 to 2.5 are accepted. That leaves out the floor of the
    // storey above.
    if (top > feet.y + 0.5f || top < feet.y - 1.5f || top <= best) continue;
    best = top;
    found = g.surface;
  }
  return found.empty() ? surface_of(below) : found;
}

// Creates the source as a child of this object, not of the actor, so it outlives the actor until
// forget_gone() destroys it. It starts positional and silent; callers that want a flat sound set
// spatial_blend back afterwards.
bw::AudioSource* WorldSounds::make_source(const std::string& name, float volume, int priority) {
  bw::Object* o = world()->create(name, object());
  auto* s = o->add<bw::AudioSource>();
  s->play_on_awake = false;
  s->spatial_blend = 1.0f;
  s->set_volume(volume);
  s->priority = priority;
  return s;
}

// Safe to repeat: actors already listed are passed over, while the ground list is built anew each
// time.
void WorldSounds::look_for_actors() {
  auto known = [](const auto& list, const bw::Object* o) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.body.get() == o; });
  };
  auto add_walker = [&](bw::Object* o, bool paws) {
    // This test has to come before make_source(), or every scan would leave one more child source
    // behind.
    if (known(walkers_, o)) return;
    // Starting from the present position makes the first measured movement nearly nothing instead
    // of a leap from the origin.
    walkers_.push_back({o, make_source(paws ? "paws" : "steps", paws ? 0.35f : 0.5f, 150), paws, o->position(), 0});
  };
  for (auto* c : world()->find_behaviours<bw::ThirdPersonCharacter>()) add_walker(c->object(), false);
  for (auto* d : world()->find_behaviours<HeardPaws>()) add_walker(behaviour_of(d)->object(), true);
  // A watcher gets two entries with a source each: one as a walker for its footsteps, one for its
  // cry.
  for (auto* h : world()->find_behaviours<HeardWatcher>()) {
    bw::Behaviour* p = behaviour_of(h);
    add_walker(p->object(), false);
    if (std::none_of(watchers_.begin(), watchers_.end(), [&](const Watcher& w) { return w.patrol.get() == p; }))
      watchers_.push_back({p, make_source("watcher", 0.8f, 20), false});
  }
  for (auto* car : world()->find_behaviours<bw::CarController>()) {
    if (std::any_of(cars_.begin(), cars_.end(), [&](const Car& c) { return c.car.get() == car; })) continue;
    Car c{car, make_source("engine idle", 0.5f, 60), make_source("engine drive", 0.0f, 60), make_source("car", 0.9f, 40),
          make_source("tyres", 0.0f, 70)};
    c.idle->set_clip("engine_idle");
    c.drive->set_clip("engine_drive");
    c.tyres->set_clip("tyre_skid");
    // The `once` source is left out because it carries only the start and stop one-shots. The
    // loops are not started here; drive() does that when the car comes under control.
    for (bw::AudioSource* s : {c.idle.get(), c.drive.get(), c.tyres.get()}) s->loop = true;
    cars_.push_back(std::move(c));
  }
  for (auto* h : world()->find_behaviours<HeardTraffic>()) {
    bw::Object* car = behaviour_of(h)->object();
    if (known(traffic_, car)) continue;
    Traffic tr{car, make_source("traffic", 0.3f, 200)};
    tr.motor->set_clip("engine_drive");
    tr.motor->loop = true;
    tr.motor->pitch = 1.2f;
    tr.motor->max_distance = 25.0f;
    traffic_.push_back(std::move(tr));
  }
  // Rebuilding picks up new and resized pieces within half a second. Position and rotation are
  // read live in ground_at(), which also skips pieces that have gone since the scan.
  grounds_.clear();
  // Flat pieces laid on the ground that say what they are, by their material or their own name
  // (a house's floors are plain coloured boxes called Floor...).
  for (auto* m : world()->find_behaviours<bw::MeshRenderer>()) {
    bw::Vec3 centre{0}, size = m->size;
    // A model need not be centred on its origin. Bounds in x from -1 to 3 at scale 1 give a centre
    // of 1 and a size of 4.
    if (const bw::ModelMesh* mm = m->model_mesh()) {  // a model's floors: its bounds, as drawn
      centre = (mm->low + mm->high) * 0.5f * m->size;
      size = (mm->high - mm->low) * m->size;
    }
    // Keeps pieces thinner than 0.35 and at least 1.5 long both ways, so a doorstep of 2 by 1 is
    // passed over and the ray decides there.
    if (size.y >= 0.35f || size.x < 1.5f || size.z < 1.5f) continue;
    std::string surface = surface_of_material(m->material);
    if (surface.empty() && bw::lower(m->object()->name()).find("floor") != std::string::npos) surface = "floor";
    if (!surface.empty()) grounds_.push_back({m, std::move(surface), centre, size * 0.5f});
  }
  for (auto* h : world()->find_behaviours<HeardScene>()) {
    bw::Behaviour* b = behaviour_of(h);
    if (std::none_of(scenes_.begin(), scenes_.end(), [&](const Scene& k) { return k.scene.get() == b; }))
      scenes_.push_back({b, false});  // found playing, it has only just begun: cued now
  }
  for (auto* h : world()->find_behaviours<HeardCountdown>()) {
    bw::Behaviour* c = behaviour_of(h);
    // The first reading becomes the reference, so a clock found at 8 seconds makes no tick until
    // its reading drops.
    if (std::none_of(clocks_.begin(), clocks_.end(), [&](const Clock& k) { return k.countdown.get() == c; }))
      clocks_.push_back({c, h->heard_seconds_left()});
  }
}

// Must run before the rest of update(), which uses some of these references unchecked. The
// predicates below also destroy the sources of the entries they reject; this works because
// erase_if tests each entry once.
void WorldSounds::forget_gone() {
  auto drop = [this](bw::AudioSource* s) {
    if (s != nullptr) world()->destroy(s->object());
  };
  std::erase_if(walkers_, [&](Walker& w) {
    if (w.body) return false;
    drop(w.source.get());
    return true;
  });
  std::erase_if(cars_, [&](Car& c) {
    if (c.car) return false;
    for (bw::AudioSource* s : {c.idle.get(), c.drive.get(), c.once.get(), c.tyres.get()}) drop(s);
    return true;
  });
  std::erase_if(traffic_, [&](Traffic& t) {
    if (t.body) return false;
    drop(t.motor.get());
    return true;
  });
  // Clocks and scenes have no source of their own, so dropping the entry is enough.
  std::erase_if(clocks_, [](const Clock& c) { return !c.countdown; });
  std::erase_if(scenes_, [](const Scene& c) { return !c.scene; });
  std::erase_if(watchers_, [&](Watcher& w) {
    if (w.patrol) return false;
    drop(w.source.get());
    return true;
  });
}

void WorldSounds::walk(Walker& w) {
  bw::Object* body = w.body.get();
  bw::AudioSource* s = w.source.get();
  if (body == nullptr || s == nullptr) return;
  const bw::Vec3 at = body->position();
  s->object()->set_position(at);
  const float moved = flat_distance(at, w.last);
  // Stored before the checks below, so that after a jump or a spell of being inactive the next
  // frame measures from the new place.
  w.last = at;
  // A jump to a respawn point or a cutscene's place is no walk.
  if (!body->active_in_hierarchy() || moved > 2.0f || !is_on_ground(*body)) {
    // The part-stride is lost too: after landing, a full stride passes before the next step is
    // heard.
    w.travelled = 0;
    return;
  }
  w.travelled += moved;
  const float stride = w.paws ? paw_stride : person_stride;
  if (w.travelled < stride) return;
  // The remainder carries over to keep the rhythm even: 0.70 walked plus 0.10 gives a step and
  // leaves 0.05. With fmod one long frame still plays a single step, however many strides it
  // covered.
  w.travelled = std::fmod(w.travelled, stride);
  bw::RaycastHit hit;
  // Starts half a metre above the feet so that it does not begin inside the ground, and reaches
  // 1.5 below them, the same depth ground_at() accepts.
  const bool found = bw::raycast(*world(), at + bw::Vec3(0, 0.5f, 0), bw::Vec3(0, -1, 0), 2.0f, bw::all_layers, hit,
                                 bw::QueryTriggers::ignore, body);
  // The clip name is put together from prefix and surface, for example "step_road". A new surface
  // word therefore needs both a step_ and a paw_ clip.
  s->play_one_shot((w.paws ? "paw_" : "step_") + ground_at(at, found ? hit.object : nullptr));
}

// Start and stop sounds come from a change of `running`; the volumes and pitches below are worked
// out afresh each frame while the car is on.
void WorldSounds::drive(Car& c) {
  bw::CarController* car = c.car.get();
  if (car == nullptr || !c.idle || !c.drive || !c.once || !c.tyres) return;
  for (bw::AudioSource* s : {c.idle.get(), c.drive.get(), c.once.get(), c.tyres.get()})
    s->object()->set_position(car->object()->position());
  const bool on = car->active_and_enabled() && car->canControl;
  if (on != c.running) {
    c.running = on;
    c.once->play_one_shot(on ? "engine_start" : "engine_stop");
    if (on) {
      c.idle->play();
      c.drive->play();
    } else {
      c.idle->stop();
      c.drive->stop();
      c.tyres->stop();
    }
  }
  if (!on) return;
  // Speed moves the sound from ticking over to pulling; the pedal adds to both.
  const float speed = std::clamp(std::abs(car->forward_speed()) / std::max(1.0f, car->max_speed), 0.0f, 1.0f);
  const float pedal = std::clamp(std::abs(car->throttle()), 0.0f, 1.0f);
  // Idle and drive cross over with speed. At full pedal and a quarter of top speed idle is 0.6 *
  // 0.75 = 0.45 and drive is 0.6 * 0.5 = 0.30; the square root brings the drive loop in early.
  c.idle->set_volume((0.45f + 0.15f * pedal) * (1.0f - speed));
  c.idle->pitch = 1.0f + 0.25f * pedal * (1.0f - speed);  // revved standing still
  c.drive->set_volume((0.25f + 0.35f * pedal) * std::sqrt(speed));
  c.drive->pitch = 0.8f + 0.5f * speed + 0.08f * pedal;
  // The tyres: a squeal that rises with the slip and dies away as they grip again.
  const float against = car->forward_speed() * car->throttle() < 0.0f ? std::abs(car->throttle()) : 0.0f;
  // Wheels off the ground cannot squeal, so the slip is zero in the air.
  const float slip = car->grounded() ? tyre_slip(speed, car->steering(), against) : 0.0f;
  // The squeal sets in at 0.35 rather than from nothing and reaches 0.9 at full slip; a slip of
  // 0.675, halfway, gives 0.625.
  const float wanted = slip > skid_from ? 0.35f + 0.55f * (slip - skid_from) / (1.0f - skid_from) : 0.0f;
  const float dt = static_cast<float>(world()->time().unscaled_delta);
  const float now = c.tyres->volume();
  // Rises by 6 a second and falls by 3, so full squeal takes 0.15 s to build and 0.3 s to fade.
  // The min and max stop it exactly at the target, which lets the volume reach zero and the loop
  // below stop.
  c.tyres->set_volume(wanted > now ? std::min(wanted, now + 6.0f * dt) : std::max(wanted, now - 3.0f * dt));
  c.tyres->pitch = 0.9f + 0.2f * speed;
  if (c.tyres->volume() > 0.0f && !c.tyres->is_playing()) c.tyres->play();
  if (c.tyres->volume() <= 0.0f && c.tyres->is_playing()) c.tyres->stop();
}

// Sounds once as a scene goes from not playing to playing. The source is made on first use and
// shared by all scenes.
void WorldSounds::cue(Scene& s) {
  const auto* heard = dynamic_cast<const HeardScene*>(s.scene.get());
  if (heard == nullptr) return;
  const bool playing = heard->heard_playing();
  if (playing && !s.playing) {
    // A musical cue the music makes room for.
    if (!cue_) {
      bw::AudioSource* c = make_source("cue", 0.7f, 25);
      c->spatial_blend = 0.0f;
      c->ducks_music = true;
      cue_ = c;
    }
    cue_->play_one_shot("scene_cue");
  }
  s.playing = playing;
}

// The motor loop follows whether the body is active; the horn is an extra one-shot on the same
// source.
void WorldSounds::pass(Traffic& t) {
  bw::Object* body = t.body.get();
  bw::AudioSource* s = t.motor.get();
  if (body == nullptr || s == nullptr) return;
  s->object()->set_position(body->position());
  const bool on = body->active_in_hierarchy();
  if (on && !s->is_playing()) s->play();
  if (!on && s->is_playing()) s->stop();
  if (!on) return;
  // Horn at a player ahead: the family walking or the player's car.
  const double now = world()->time().unscaled_time;
  if (now - t.last_horn < horn_pause) return;
  // The lower limit on distance keeps normalize() from dividing by zero when both stand on one
  // spot. A dot product above 0.8 means within about 37 degrees of straight ahead.
  auto ahead = [&](const bw::Object* o) {
    const bw::Vec3 to = o->position() - body->position();
    const float d = flat_distance(o->position(), body->position());
    return d > 0.1f && d < horn_distance && glm::dot(glm::normalize(bw::Vec3(to.x, 0, to.z)), body->forward()) > 0.8f;
  };
  // Watchers are in walkers_ as well, so the character test below keeps them from being honked at.
  // A car counts only while `running`, which drive() has set earlier in the frame.
  bool someone = false;
  for (const Walker& w : walkers_)
    if (!w.paws && w.body && w.body->active_in_hierarchy() && w.body->get<bw::ThirdPersonCharacter>() != nullptr &&
        ahead(w.body.get()))
      someone = true;
  for (const Car& c : cars_)
    if (c.running && ahead(c.car->object())) someone = true;
  if (!someone) return;
  // The pause runs from a horn that sounded; a frame with nobody ahead does not delay the next
  // one.
  t.last_horn = now;
  s->play_one_shot("horn", 2.5f);
}

// Ticks whenever the reading has dropped, so one tick a second relies on heard_seconds_left()
// going down in whole seconds. Readings of 11, 10, 9 down to 0 tick at 10 through 1, and not at 0.
void WorldSounds::tick(Clock& c) {
  bw::Behaviour* cd = c.countdown.get();
  const auto* heard = dynamic_cast<const HeardCountdown*>(cd);
  if (heard == nullptr) return;
  const float now = heard->heard_seconds_left();
  if (cd->active_and_enabled() && now < c.last && now > 0 && now <= tick_below) play_flat("countdown_tick", 0.8f);
  c.last = now;
}

// Cries only on the frame a chase begins. The stored flag is also what update() reads for the
// tension music.
void WorldSounds::watch(Watcher& w) {
  bw::Behaviour* p = w.patrol.get();
  const auto* heard = dynamic_cast<const HeardWatcher*>(p);
  if (heard == nullptr || !w.source) return;
  w.source->object()->set_position(p->object()->position());
  const bool chasing = heard->heard_chasing();
  if (chasing && !w.chasing) {
    // Heard wherever the watcher is: being seen matters more than where from.
    w.source->spatial_blend = 0.3f;
    w.source->ducks_music = true;
    w.source->play_one_shot("spotted");
  }
  w.chasing = chasing;
}

// Does nothing when the sound manager, this behaviour on its object, or its enabled state is
// lacking, so callers need no check of their own.
void WorldSounds::play_at(const bw::Object& where, const std::string& clip, float volume) {
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  WorldSounds* self = sm != nullptr ? sm->object()->get<WorldSounds>() : nullptr;
  if (self == nullptr || !self->active_and_enabled()) return;
  const std::string what = clip == "smash" ? breaking_sound(where) : clip;
  std::erase_if(self->spots_, [](const bw::Ref<bw::AudioSource>& s) { return !s; });
  // A free spot, else a new one: a spot that moved mid-shot would carry its sound along.
  bw::AudioSource* spot = nullptr;
  for (const auto& s : self->spots_)
    if (s->one_shots().empty()) spot = s.get();
  if (spot == nullptr) {
    if (self->spots_.size() >= 8) return;  // a burst of more is heard well enough by the first eight
    spot = self->make_source("spot", 1.0f, 90);
    self->spots_.emplace_back(spot);
  }
  // Placed once and not moved again, so the sound stays where it happened even if `where` moves on
  // or is destroyed.
  spot->object()->set_position(where.position());
  spot->play_one_shot(what, volume);
}

// Goes through the sound manager's effects channel, so it has no place in the world; without that
// channel nothing plays.
void WorldSounds::play_flat(const std::string& clip, float volume) {
  SoundManager_Script* sm = SoundManager_Script::_instance.get();
  if (bw::AudioSource* fx = sm != nullptr ? sm->channel(SoundManager_Script::effects_channel) : nullptr)
    fx->play_one_shot(clip, volume);
}

void WorldSounds::update() {
  const double now = world()->time().unscaled_time;
  // What left with its scene falls silent at once; newcomers are looked for now and then.
  forget_gone();
  // Starts at 0, so the first update already looks. The clock is unscaled, so the search goes on
  // while the game is paused.
  if (now >= next_look_) {
    next_look_ = now + 0.5;
    look_for_actors();
  }
  // A paused game holds its motors and its tension where they are (audio runs in real time).
  const bool frozen = world()->time().time_scale < 0.01;
  // Acts only on the change, so sources are paused and resumed once each. Footsteps, cues and
  // spots are not held and play out.
  if (frozen != frozen_) {
    frozen_ = frozen;
    std::vector<bw::AudioSource*> held = {tension_.get()};
    for (const Car& c : cars_) held.insert(held.end(), {c.idle.get(), c.drive.get(), c.tyres.get()});
    for (const Traffic& t : traffic_) held.push_back(t.motor.get());
    for (bw::AudioSource* s : held)
      if (s != nullptr) frozen ? s->pause() : s->unpause();
  }
  if (frozen) return;
  // drive() comes before pass(), which reads `running`; tick() and watch() come before the tension
  // test, which reads their results.
  for (Walker& w : walkers_) walk(w);
  for (Car& c : cars_) drive(c);
  for (Traffic& t : traffic_) pass(t);
  for (Clock& c : clocks_) tick(c);
  for (Watcher& w : watchers_) watch(w);
  for (Scene& s : scenes_) cue(s);
  bool tense = std::any_of(watchers_.begin(), watchers_.end(), [](const Watcher& w) { return w.chasing; });
  for (const Clock& c : clocks_)
    if (c.countdown && c.countdown->active_and_enabled() && c.last > 0 && c.last <= tick_below) tense = true;
  tension(tense);
}

// Called every unfrozen frame with the wish of that moment, and moves the volume one step towards
// it. Silence to 0.6 at 0.5 a second takes 1.2 seconds.
void WorldSounds::tension(bool wanted) {
  if (!tension_) {
    // The source is made only when tension is first wanted, so a level without any goes without
    // it.
    if (!wanted) return;
    bw::AudioSource* s = make_source("tension", 0.0f, 30);
    s->spatial_blend = 0.0f;
    s->group = bw::AudioGroup::music;
    s->set_clip("tension_music");
    s->loop = true;
    tension_ = s;
  }
  bw::AudioSource* s = tension_.get();
  const float step = tension_fade * static_cast<float>(world()->time().unscaled_delta);
  const float v = wanted ? std::min(tension_volume, s->volume() + step) : std::max(0.0f, s->volume() - step);
  s->set_volume(v);
  if (v > 0.0f && !s->is_playing()) s->play();
  if (v <= 0.0f && s->is_playing()) s->stop();
}

// With the flag cleared, the first drive() after re-enabling takes a controlled car as just
// started and sets its loops going again.
void WorldSounds::on_disable() {
  for (Car& c : cars_) c.running = false;
}

void WorldSounds::describe(bw::TypeBuilder<WorldSounds>&) {}

BW_REGISTER_TYPE(WorldSounds);

}  // namespace brightwood
