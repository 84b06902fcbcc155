// Walking and driving to an object through the player's inputs only: a finger on the on-screen
// joystick where one is shown, the input axes (as the keyboard writes them) where none is. The
// way is a navigation-mesh path where there is a mesh, a straight line where there is none.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/harness/harness.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#ifdef BW_HAS_PHYSICS
#include "platform/movers/car_controller.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#endif

namespace bw {

#ifdef BW_HAS_PHYSICS
namespace {

// A touch id no mouse or real finger uses.
constexpr int walk_touch = 41;

std::string where(const Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}

std::string metres(float d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f m", d);
  return buf;
}

float flat_distance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

Vec3 flat(Vec3 v) {
  v.y = 0;
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}

// Holds a direction the way a player would: a finger on the shown joystick, or the axes.
class Stick {
 public:
  Stick(World& w, std::string horizontal, std::string vertical)
      : world_(w), horizontal_(std::move(horizontal)), vertical_(std::move(vertical)) {
    for (Joystick* j : w.find_behaviours<Joystick>())
      if (j->object()->active_in_hierarchy() && j->horizontal_axis == horizontal_ && j->vertical_axis == vertical_) stick_ = j;
  }
  ~Stick() { let_go(); }

  // Puts the finger down (when there is a joystick); the reason when something covers it.
  std::string grab() {
    Joystick* j = stick_.get();
    UiSystem* ui = world_.facility<UiSystem>();
    if (j == nullptr || ui == nullptr) return {};
    const auto* rt = j->object()->get<RectTransform>();
    Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
    if (canvas == nullptr) {
      stick_ = nullptr;
      return {};
    }
    const Rect r = rt->canvas_rect();
    centre_ = r.center();
    radius_ = 0.5f * std::min(r.size.x, r.size.y) * j->handle_range;
    canvas_ = canvas;
    const Vec2 s = canvas->canvas_to_screen(centre_);
    ui->pointer_down(walk_touch, s);
    if (ui->pressed_target(walk_touch) != j) {
      const Object* lands = ui->hit_object_screen(s);
      ui->pointer_up(walk_touch, s);
      return "the joystick " + j->object()->path() + " is covered by " +
             (lands != nullptr ? lands->path() : "nothing that takes it");
    }
    down_ = true;
    return {};
  }

  // `d`: x right, y forwards, at most 1 long.
  void hold(Vec2 d) {
    if (down_) {
      if (UiSystem* ui = world_.facility<UiSystem>(); ui != nullptr && canvas_)
        ui->pointer_move(walk_touch, canvas_->canvas_to_screen(centre_ + d * radius_));
      return;
    }
    if (Input* in = world_.facility<Input>()) {
      in->set_axis(horizontal_, d.x);
      in->set_axis(vertical_, d.y);
    }
  }

  // The joystick held was taken away (hidden) since the finger went down.
  bool taken() const {
    const Joystick* j = stick_.get();
    return down_ && (j == nullptr || !j->object()->active_in_hierarchy());
  }

  void let_go() {
    if (down_) {
      if (UiSystem* ui = world_.facility<UiSystem>(); ui != nullptr && canvas_)
        ui->pointer_up(walk_touch, canvas_->canvas_to_screen(centre_));
      down_ = false;
    } else if (Input* in = world_.facility<Input>()) {
      in->set_axis(horizontal_, 0);
      in->set_axis(vertical_, 0);
    }
  }

 private:
  World& world_;
  std::string horizontal_, vertical_;
  Ref<Joystick> stick_;
  Ref<Canvas> canvas_;
  Vec2 centre_{0, 0};
  float radius_ = 100;
  bool down_ = false;
};

// The way to `to`: the corners of a mesh path after the start, or `to` alone.
std::vector<Vec3> way(World& w, const Vec3& from, const Vec3& to, bool& on_mesh) {
  std::vector<Vec3> corners;
  on_mesh = false;
  if (NavSystem* n = nav(w); n != nullptr && n->update_mesh(w) && n->find_path(from, to, corners) && corners.size() >= 2) {
    on_mesh = true;
    corners.erase(corners.begin());
    // The path ends at the reachable point nearest the target; the last leg goes to the target.
    corners.back() = to;
    return corners;
  }
  return {to};
}

// What stands in the way from `from` towards `to`, if anything solid does.
std::string blocker(World& w, const Vec3& from, const Vec3& to, const Object& self) {
  const Vec3 origin = from + Vec3(0, 0.5f, 0);
  const Vec3 d = flat(to - from);
  RaycastHit hit;
  if (d != Vec3(0) && raycast(w, origin, d, 1.5f, all_layers, hit, QueryTriggers::ignore, &self) && hit.object != nullptr)
    return ", blocked by " + hit.object->path();
  return {};
}

struct Mover {
  Object* body = nullptr;
  float arrive = 1.0f;  // how near the target counts as there
  float corner = 0.6f;  // how near a corner counts as passed
  // The stick to hold for heading to `to` from where the body is; `distance` to the target.
  std::function<Vec2(const Vec3& to, float distance)> steer;
  // For a body that turns on the spot with the look drag (the dog): its "Mouse X" towards `to`.
  std::function<float(const Vec3& to)> turn;
  // Arrived before coming near the target (inside its zone); `taken`: the controls went away.
  std::function<bool(const Object& target, bool taken)> inside;
};

MoveResult move(Harness& h, const std::string& path, double seconds, Mover m, const std::string& horizontal,
                const std::string& vertical) {
  World& w = h.world();
  Object* target = h.find(path);
  if (target == nullptr) return {false, "no object at " + path};
  const Vec3 goal = target->position();
  bool on_mesh = false;
  std::vector<Vec3> corners = way(w, m.body->position(), goal, on_mesh);
  Stick stick(w, horizontal, vertical);
  if (std::string covered = stick.grab(); !covered.empty()) return {false, covered};

  const double dt = h.frame_time();
  std::size_t next = 0;
  double t = 0, since_progress = 0;
  float best = flat_distance(m.body->position(), corners[0]);
  const std::string way_text = on_mesh ? "along the navigation mesh" : "straight (no navigation mesh)";
  while (true) {
    const Vec3 at = m.body->position();
    const float left = flat_distance(at, goal);
    if (left <= m.arrive || (m.inside && m.inside(*target, stick.taken()))) break;
    while (next + 1 < corners.size() && flat_distance(at, corners[next]) <= m.corner) {
      ++next;
      best = flat_distance(at, corners[next]);
      since_progress = 0;
    }
    if (t >= seconds) {
      stick.let_go();
      if (m.turn)
        if (Input* in = w.facility<Input>()) in->set_axis("Mouse X", 0);
      return {false, "not there after " + format_seconds(seconds) + ", at " + where(at) + ", " + metres(left) + " short (" +
                         way_text + ")" + blocker(w, at, corners[next], *m.body)};
    }
    const float d = flat_distance(at, corners[next]);
    if (d < best - 0.1f) {
      best = d;
      since_progress = 0;
    } else if ((since_progress += dt) > 3.0) {
      // Held up at the zone's edge by what the zone started (the level ending, say): it is there.
      if (m.inside && m.inside(*target, true)) break;
      stick.let_go();
      if (m.turn)
        if (Input* in = w.facility<Input>()) in->set_axis("Mouse X", 0);
      return {false, "stuck at " + where(at) + " for 3 s, " + metres(left) + " short, heading for " + where(corners[next]) +
                         " (" + way_text + ")" + blocker(w, at, corners[next], *m.body)};
    }
    stick.hold(m.steer(corners[next], next + 1 == corners.size() ? left : 1e9f));
    if (m.turn)
      if (Input* in = w.facility<Input>()) in->set_axis("Mouse X", m.turn(corners[next]));
    h.step();
    t += dt;
  }
  // No frame is spent standing here: a walk on to the next place takes the stick up again at
  // once, as a player's thumb would, so a run of walks loses no time at a slow frame rate.
  stick.let_go();
  if (m.turn)
    if (Input* in = w.facility<Input>()) in->set_axis("Mouse X", 0);
  return {true, {}};
}

// The dog: a "Player" body that is neither a walker nor a car. It runs where it faces and turns
// on the spot with the look drag, so the walk holds the stick forwards and drags towards the way.
Object* turning_pet(World& w) {
  for (Rigidbody* rb : w.find_behaviours<Rigidbody>()) {
    Object* o = rb->object();
    if (!o->active_in_hierarchy() || !o->compare_tag("Player")) continue;
    if (o->get<ThirdPersonCharacter>() != nullptr || o->get<CarController>() != nullptr) continue;
    return o;
  }
  return nullptr;
}

MoveResult walk_pet(Harness& h, Object& pet, const std::string& path, double seconds) {
  Mover m;
  m.body = &pet;
  m.arrive = 1.2f;
  m.corner = 1.0f;
  Ref<Object> who(&pet);
  World* w = &h.world();
  // It runs along its camera's view, so the way is measured from where the shown camera looks.
  auto angle = [who, w](const Vec3& to) {
    const Object* o = who.get();
    if (o == nullptr) return 0.0f;
    const Camera* cam = active_camera(*w);
    const Object* view = cam != nullptr ? cam->object() : o;
    const Vec3 dir = flat(to - o->position());
    return glm::degrees(std::atan2(glm::dot(dir, flat(view->right())), glm::dot(dir, flat(view->forward()))));
  };
  m.steer = [angle](const Vec3& to, float) -> Vec2 { return {0, std::abs(angle(to)) < 35.0f ? 1.0f : 0.0f}; };
  // A walk to a zone ends on stepping into it: what the zone starts may take the controls away.
  // The dog is about a unit long and 0.6 wide: its side touches a zone 0.3 past the zone's edge,
  // its nose up to 0.5 past it (when the zone then takes the controls, the dog stops there).
  m.inside = [who](const Object& zone, bool taken) {
    const Object* o = who.get();
    const BoxCollider* box = zone.get<BoxCollider>();
    if (o == nullptr || box == nullptr || !box->is_trigger) return false;
    const Vec3 p = zone.inverse_transform_point(o->position()) - box->center;
    const Vec3 half = box->size * 0.5f + Vec3(taken ? 0.55f : 0.3f);
    return std::abs(p.x) <= half.x && std::abs(p.z) <= half.z;
  };
  m.turn = [angle](const Vec3& to) { return std::clamp(angle(to) / 15.0f, -3.0f, 3.0f); };
  return move(h, path, seconds, m, "Horizontal", "Vertical");
}

}  // namespace

MoveResult Harness::walk_to(const std::string& path, double seconds) {
  // The player steers the character whose controls are shown, and of those the one the live
  // follow camera looks at.
  auto score = [this](const ThirdPersonCharacter& c) {
    int s = c.controls && c.controls->active_in_hierarchy() ? 2 : 0;
    for (const ThirdPersonCamera* cam : world().find_behaviours<ThirdPersonCamera>())
      if (cam->active_and_enabled() && cam->target.get() == c.object()) s += 1;
    return s;
  };
  ThirdPersonCharacter* walker = nullptr;
  for (ThirdPersonCharacter* c : world().find_behaviours<ThirdPersonCharacter>())
    if (c->active_and_enabled() && (walker == nullptr || score(*c) > score(*walker))) walker = c;
  // A walker nobody sees (the shown camera follows someone else) gives way to the dog in play.
  auto seen = [this](const ThirdPersonCharacter& c) {
    const Camera* shown = active_camera(world());
    if (shown == nullptr) return true;
    for (const ThirdPersonCamera* cam : world().find_behaviours<ThirdPersonCamera>())
      if (cam->active_and_enabled() && cam->target.get() == c.object() && cam->object() == shown->object()) return true;
    return false;
  };
  if (walker == nullptr || score(*walker) < 2 || !seen(*walker))
    if (Object* pet = turning_pet(world())) return walk_pet(*this, *pet, path, seconds);
  if (walker == nullptr) return {false, "no walking character is in play to walk to " + path};
  Mover m;
  m.body = walker->object();
  Ref<ThirdPersonCharacter> who = walker;
  m.steer = [who](const Vec3& to, float) -> Vec2 {
    ThirdPersonCharacter* c = who.get();
    if (c == nullptr) return {0, 0};
    const Vec3 dir = flat(to - c->object()->position());
    Vec3 fwd(0, 0, 1), right(1, 0, 0);
    if (const Object* cam = c->camera.get()) {
      fwd = flat(cam->forward());
      right = flat(cam->right());
    }
    return {glm::dot(dir, right), glm::dot(dir, fwd)};
  };
  return move(*this, path, seconds, m, walker->horizontal_axis, walker->vertical_axis);
}

MoveResult Harness::drive_to(const std::string& path, double seconds) {
  CarController* car = nullptr;
  for (CarController* c : world().find_behaviours<CarController>())
    if (c->active_and_enabled() && c->canControl && c->use_input_axes) car = c;
  if (car == nullptr) return {false, "no car is under the player's control to drive to " + path};
  Mover m;
  m.body = car->object();
  m.arrive = 2.5f;
  m.corner = 2.5f;
  Ref<CarController> who = car;
  m.steer = [who](const Vec3& to, float distance) -> Vec2 {
    CarController* c = who.get();
    if (c == nullptr) return {0, 0};
    const Object* o = c->object();
    const Vec3 dir = flat(to - o->position());
    const Vec3 fwd = flat(o->forward());
    const Vec3 right = flat(o->right());
    const float ahead = glm::dot(dir, fwd);
    const float side = glm::dot(dir, right);
    // Full lock when the way lies behind; gentler as it comes straight ahead.
    float steer = ahead < 0 ? (side < 0 ? -1.0f : 1.0f) : std::clamp(side * 2.5f, -1.0f, 1.0f);
    // Slow round sharp turns; brake to stop at the target.
    const float v = c->forward_speed();
    float throttle = ahead > 0.7f ? 1.0f : 0.5f;
    if (v > 0 && v * v / (2.0f * c->brake_deceleration) + 1.0f > distance) throttle = -1.0f;
    if (v > 8.0f && ahead < 0.7f) throttle = 0.0f;
    return {steer, throttle};
  };
  return move(*this, path, seconds, m, car->steer_axis, car->throttle_axis);
}

#else

MoveResult Harness::walk_to(const std::string& path, double) {
  return {false, "walk-to " + path + ": this build has no physics"};
}
MoveResult Harness::drive_to(const std::string& path, double) {
  return {false, "drive-to " + path + ": this build has no physics"};
}

#endif

}  // namespace bw
