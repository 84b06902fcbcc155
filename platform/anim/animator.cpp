/*
 * Runs a state machine over named clips: each advance() applies at most one transition, then moves
 * the clip clock and runs the events it passes, then writes the tracks' values into local
 * transforms. The parameter setters only store values, which the next advance reads. States are
 * entered through play() alone; it bumps serial_, and step() and fire() compare that number to
 * notice that an event handler switched state under them. reset() rebuilds parameters and state
 * from the declared data on awake, on a controller swap and on re-enabling unless the state is
 * kept.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/anim/animation_system.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/load_context.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

// Critically damped spring towards `target` (Game Programming Gems 4, 1.10): it settles in about
// smooth_time without overshooting, and has no speed cap.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
  // A step of no time leaves both value and velocity alone, so motion resumes unchanged after a
  // pause.
  if (dt <= 0.0f) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  // Approximates exp(-x). From 0 to target 1 at rest, with smooth_time 0.5 and dt 0.25: omega is
  // 4, x is 1, decay is about 0.368, and the result is 1 - 2 * 0.368, about 0.26.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    // The leftover velocity is dropped as well, or the next call would push past the target again.
    out = target;
    velocity = 0.0f;
  }
  return out;
}

// Both types keep their value in Param::b, so either kind of setter or getter may be used on them.
bool boolish(AnimatorParameterType t) { return t == AnimatorParameterType::boolean || t == AnimatorParameterType::trigger; }

}  // namespace

void FieldTraits<AnimatorParameter>::read(const Json& j, AnimatorParameter& out, LoadContext& ctx, const std::string& p) {
  if (!j.is_object()) return ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "type" && it.key() != "default")
      ctx.error(p + "/" + it.key(), "unknown key in an animator parameter; expected \"name\", \"type\", \"default\"");
  if (!j.contains("name"))
    ctx.error(p + "/name", "an animator parameter needs \"name\"");
  else
    FieldTraits<std::string>::read(j.at("name"), out.name, ctx, p + "/name");
  if (!j.contains("type"))
    return ctx.error(p + "/type", "an animator parameter needs \"type\": \"bool\", \"float\", \"int\" or \"trigger\"");
  // The error count shows whether the type was read properly. Without a valid type there is no way
  // to choose how "default" should be parsed, so it is then left unread.
  const auto before = ctx.errors().size();
  FieldTraits<AnimatorParameterType>::read(j.at("type"), out.type, ctx, p + "/type");
  if (ctx.errors().size() != before || !j.contains("default")) return;
  const Json& d = j.at("default");
  const std::string dp = p + "/default";
  switch (out.type) {
    case AnimatorParameterType::boolean:
    case AnimatorParameterType::trigger:
      FieldTraits<bool>::read(d, out.default_bool, ctx, dp);
      break;
    case AnimatorParameterType::number:
      FieldTraits<float>::read(d, out.default_float, ctx, dp);
      break;
    case AnimatorParameterType::integer:
      FieldTraits<int>::read(d, out.default_int, ctx, dp);
      break;
  }
}

void FieldTraits<AnimatorParameter>::write(Json& out, const AnimatorParameter& v) {
  out = Json::object();
  out["name"] = v.name;
  FieldTraits<AnimatorParameterType>::write(out["type"], v.type);
  // Only the default that belongs to the type is written; values in the other two default fields
  // are not saved.
  switch (v.type) {
    case AnimatorParameterType::boolean:
    case AnimatorParameterType::trigger:
      out["default"] = v.default_bool;
      break;
    case AnimatorParameterType::number:
      out["default"] = v.default_float;
      break;
    case AnimatorParameterType::integer:
      out["default"] = v.default_int;
      break;
  }
}

// --- parameters ------------------------------------------------------------------------------

Animator::Param* Animator::slot(std::string_view name, AnimatorParameterType type) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    Param p;
    p.type = type;
    // Map nodes stay put when others are added, so this pointer holds until reset() clears the
    // map.
    return &params_.emplace(std::string(name), p).first->second;
  }
  Param& p = it->second;
  // The stored type is kept: set_trigger() on a bool parameter sets its value, but transitions
  // still treat it as a bool and do not use it up.
  if (p.type == type || (boolish(p.type) && boolish(type))) return &p;
  log_warning("animator on '", object() ? object()->path() : std::string("?"), "': parameter \"", name, "\" is a ",
              EnumNames<AnimatorParameterType>::names[static_cast<int>(p.type)], ", not a ",
              EnumNames<AnimatorParameterType>::names[static_cast<int>(type)], "; the value is ignored");
  return nullptr;
}

const Animator::Param* Animator::find(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void Animator::set_bool(std::string_view name, bool value) {
  if (Param* p = slot(name, AnimatorParameterType::boolean)) p->b = value;
}

bool Animator::get_bool(std::string_view name) const {
  const Param* p = find(name);
  // A missing or wrongly typed parameter reads as false, without being created and without a
  // warning.
  return p != nullptr && boolish(p->type) && p->b;
}

void Animator::set_float(std::string_view name, float value) {
  if (Param* p = slot(name, AnimatorParameterType::number)) {
    p->f = value;
    // A direct set ends any damped motion, so a later damped call starts from rest.
    p->velocity = 0.0f;
  }
}

void Animator::set_float(std::string_view name, float value, float damp_time, float delta_time) {
  if (damp_time <= 0.0f) return set_float(name, value);
  if (Param* p = slot(name, AnimatorParameterType::number)) p->f = smooth_damp(p->f, value, p->velocity, damp_time, delta_time);
}

float Animator::get_float(std::string_view name) const {
  const Param* p = find(name);
  return p != nullptr && p->type == AnimatorParameterType::number ? p->f : 0.0f;
}

void Animator::set_integer(std::string_view name, int value) {
  if (Param* p = slot(name, AnimatorParameterType::integer)) p->i = value;
}

int Animator::get_integer(std::string_view name) const {
  const Param* p = find(name);
  return p != nullptr && p->type == AnimatorParameterType::integer ? p->i : 0;
}

void Animator::set_trigger(std::string name) {
  if (Param* p = slot(name, AnimatorParameterType::trigger)) p->b = true;
}

void Animator::reset_trigger(std::string name) {
  if (Param* p = slot(name, AnimatorParameterType::trigger)) p->b = false;
}

bool Animator::get_trigger(std::string_view name) const { return get_bool(name); }

bool Animator::has_parameter(std::string_view name) const { return find(name) != nullptr; }

// --- states ----------------------------------------------------------------------------------

const AnimationClip* Animator::clip(std::string_view name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Entering the current state again also restarts it and counts as a change. The name is not
// checked: a state without a clip is allowed.
void Animator::play(std::string state) {
  state_ = std::move(state);
  time_ = 0.0;
  entered_ = true;
  ++serial_;
}

double Animator::normalized_time() const {
  const AnimationClip* c = clip(state_);
  // A state with no clip or no length counts as fully played, which also avoids dividing by zero.
  if (c == nullptr || c->length <= 0.0f) return 1.0;
  return time_ / c->length;
}

bool Animator::state_finished() const {
  const AnimationClip* c = clip(state_);
  if (c == nullptr) return true;
  return !c->loop && time_ >= c->length;
}

void Animator::reset() {
  // Parameters created by setters are forgotten here; only the declared ones come back.
  params_.clear();
  for (const auto& d : parameters) {
    Param p;
    p.type = d.type;
    p.b = d.default_bool;
    p.f = d.default_float;
    p.i = d.default_int;
    params_[d.name] = p;
  }
  play(!default_state.empty() ? default_state : clips.empty() ? std::string() : clips.front().name);
}

void Animator::set_controller(std::string name) {
  controller = std::move(name);
  reset();
}

void Animator::awake() { reset(); }

void Animator::on_enable() {
  // The first enabling skips the reset, so values set since awake() survive it.
  if (enabled_once_ && !keep_state_on_disable) reset();
  enabled_once_ = true;
  if (auto* s = world()->facility<AnimationSystem>()) s->add(this);
}

void Animator::on_disable() {
  if (auto* s = world()->facility<AnimationSystem>()) s->remove(this);
}

// --- time ------------------------------------------------------------------------------------

void Animator::apply_transitions() {
  for (const auto& tr : transitions) {
    if (!tr.from.empty() && tr.from != state_) continue;
    bool go = false;
    if (tr.parameter.empty()) {
      // A transition with neither parameter nor source state never fires; otherwise it would run
      // on every advance.
      go = !tr.from.empty() && state_finished();
    } else if (auto it = params_.find(tr.parameter); it != params_.end()) {
      Param& p = it->second;
      if (p.type == AnimatorParameterType::trigger && p.b) {
        p.b = false;  // a trigger is used up by the transition it fires
        go = true;
      } else if (p.type == AnimatorParameterType::boolean) {
        // A held bool would re-enter its state every frame from "any state".
        go = p.b == tr.value && !(tr.from.empty() && tr.to == state_);
      }
    }
    if (go) {
      // The first match in list order wins and ends the pass, so a chain from A to B to C takes at
      // least two advances.
      play(tr.to);
      return;
    }
  }
}

void Animator::fire(const AnimationClip& c, double from, double to, bool from_inclusive, std::uint64_t serial) {
  if (c.events.empty()) return;
  std::vector<std::size_t> order(c.events.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices leaves the clip's own list untouched, and the stable sort keeps events of
  // equal time in their listed order.
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return c.events[a].time < c.events[b].time; });
  const double length = std::max(0.0f, c.length);
  for (std::size_t i : order) {
    const AnimationEvent& e = c.events[i];
    // Times outside the clip are pulled to its ends: in a clip of length 1, an event at 1.5 fires
    // at 1.
    const double t = std::min<double>(std::max(0.0f, e.time), length);
    // The start is normally excluded because the previous step already fired events there; it is
    // included just after entering a state or wrapping round.
    if ((from_inclusive ? t < from : t <= from) || t > to) continue;
    e.handlers.invoke();
    // A handler may have changed state, disabled the animator or deactivated its object.
    if (serial_ != serial || !active_and_enabled()) return;
  }
}

void Animator::step(double d) {
  const AnimationClip* c = clip(state_);
  const bool inclusive = entered_;
  // Cleared before any handler runs, so a handler that calls play() can set it again for the new
  // state's events at time 0.
  entered_ = false;
  if (c == nullptr) {
    time_ += d;
    return;
  }
  const std::uint64_t serial = serial_;
  const double length = std::max(0.0f, c->length);
  double from = time_;
  double to = time_ + d;
  // A looping clip without length is handled here too, since the loop below could never use up its
  // time. Once held at the end, from equals to and the start is excluded, so end events do not
  // repeat.
  if (!c->loop || length <= 0.0) {
    time_ = std::min(to, length);  // a non-looping clip holds at its end
    fire(*c, from, time_, inclusive, serial);
    return;
  }
  bool from_inclusive = inclusive;
  int rounds = 0;
  // Example: length 1, time 0.9 and step 0.3 give to = 1.2. Events after 0.9 up to 1 fire, then
  // those from 0 to 0.2, and the clock ends at 0.2.
  while (to > length) {
    time_ = length;
    fire(*c, from, length, from_inclusive, serial);
    // After a state change time_ belongs to the new state, so the rest of this step is dropped
    // rather than written over it.
    if (serial_ != serial || !active_and_enabled()) return;
    to -= length;
    from = 0.0;
    from_inclusive = true;
    // A huge step skips whole rounds rather than firing them all.
    if (++rounds >= 100) to = std::fmod(to, length);
  }
  time_ = to;
  fire(*c, from, to, from_inclusive, serial);
}

namespace {
// Needs at least one key, and keys in ascending time. Two keys at the same time make a jump: the
// earlier one holds at that moment, the later one starts the next span.
Vec3 sample(const std::vector<TransformKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const TransformKey &a = keys[i - 1], &b = keys[i];
      const float span = b.time - a.time;
      // With keys 10 at time 0 and 20 at time 2, t = 0.5 gives a quarter of the way, 12.5.
      return span <= 0.0f ? b.value : glm::mix(a.value, b.value, (t - a.time) / span);
    }
  return keys.back().value;
}
}  // namespace

void Animator::pose(const AnimationClip& c) const {
  const auto t = static_cast<float>(time_);
  for (const AnimationTrack& tr : c.tracks) {
    if (tr.keys.empty()) continue;
    Object* target = tr.path.empty() ? object() : object()->find(tr.path);
    // A path that finds no object skips its track, and the remaining tracks still play.
    if (target == nullptr) continue;
    const Vec3 v = sample(tr.keys, t);
    switch (tr.property) {
      case TrackProperty::position:
        target->set_local_position(v);
        break;
      case TrackProperty::rotation:
        // Angles are blended as plain numbers: halfway from 350 to 10 is 180, not 0.
        target->set_local_euler(v);
        break;
      case TrackProperty::scale:
        target->set_local_scale(v);
        break;
    }
  }
}

void Animator::advance(double seconds) {
  // Transitions come before the step, so a state entered now already plays for this frame's time.
  apply_transitions();
  // Negative time or speed counts as zero; clips do not play backwards.
  step(std::max(0.0, seconds) * std::max(0.0f, speed));
  if (!active_and_enabled()) return;
  // The clip is looked up again because an event may have changed the state; the pose is then the
  // new state's at time 0.
  if (const AnimationClip* c = clip(state_)) pose(*c);
}

// The handlers registered are the four methods that take a single string; the bool, float and
// integer setters are not among them.
void Animator::describe(TypeBuilder<Animator>& t) {
  t.field<&Animator::controller>("controller", "the model's animation set, for the renderer")
      .field<&Animator::default_state>("default_state", "state entered on start; empty for the first clip's")
      .field<&Animator::speed>("speed", "playback speed factor")
      .field<&Animator::update_mode>("update_mode", "\"normal\" follows the time scale, \"unscaled_time\" ignores it")
      .field<&Animator::keep_state_on_disable>("keep_state_on_disable", "re-enabling resumes instead of starting over")
      .field<&Animator::parameters>("parameters", "declared parameters and their defaults")
      .field<&Animator::clips>("clips", "clip of each state: length, looping, events, transform tracks")
      .field<&Animator::transitions>("transitions", "state changes by trigger, bool or clip end")
      .handler<&Animator::set_trigger>("set_trigger")
      .handler<&Animator::reset_trigger>("reset_trigger")
      .handler<&Animator::play>("play")
      .handler<&Animator::set_controller>("set_controller");
}

}  // namespace bw
