#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/record_traits.hpp"
#include "platform/scene/callbacks.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

enum class AnimatorParameterType { boolean, number, integer, trigger };
enum class AnimatorUpdateMode { normal, unscaled_time };
enum class TrackProperty { position, rotation, scale };

}  // namespace bw

BW_ENUM_NAMES(bw::AnimatorParameterType, "bool", "float", "int", "trigger");
BW_ENUM_NAMES(bw::AnimatorUpdateMode, "normal", "unscaled_time");
BW_ENUM_NAMES(bw::TrackProperty, "position", "rotation", "scale");

namespace bw {

// A parameter declared in scene data: {"name": "walking", "type": "bool", "default": false}.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::boolean;
  bool default_bool = false;
  float default_float = 0.0f;
  int default_int = 0;
};

// At `time` seconds into its clip, the handlers run (an animation event).
struct AnimationEvent {
  float time = 0.0f;
  Callbacks handlers;

  static constexpr const char* record_name = "an animation event";
  static constexpr auto members() {
    return std::tuple{record_member("time", &AnimationEvent::time, true),
                      record_member("handlers", &AnimationEvent::handlers, true)};
  }
};

// A value of a track at `time` seconds into the clip.
struct TransformKey {
  float time = 0.0f;
  Vec3 value{0, 0, 0};

  static constexpr const char* record_name = "a transform key {\"time\", \"value\"}";
  static constexpr auto members() {
    return std::tuple{record_member("time", &TransformKey::time, true), record_member("value", &TransformKey::value, true)};
  }
};

// Moves one object while its clip plays: the local "position", "rotation" (Euler degrees) or
// "scale" of the object at `path` below the animator's object (empty: that object itself),
// linear between keys and held before the first and after the last.
struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::rotation;
  std::vector<TransformKey> keys;

  static constexpr const char* record_name = "an animation track";
  static constexpr auto members() {
    return std::tuple{record_member("path", &AnimationTrack::path), record_member("property", &AnimationTrack::property),
                      record_member("keys", &AnimationTrack::keys, true)};
  }
};

// A state's clip. The clip of a state has the state's name.
struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<AnimationTrack> tracks;

  static constexpr const char* record_name = "an animation clip";
  static constexpr auto members() {
    return std::tuple{record_member("name", &AnimationClip::name, true), record_member("length", &AnimationClip::length),
                      record_member("loop", &AnimationClip::loop), record_member("events", &AnimationClip::events),
                      record_member("tracks", &AnimationClip::tracks)};
  }
};

// Goes to state `to` when `parameter` (a trigger, or a bool equal to `value`) says so, from
// state `from` or, when `from` is empty, from any state. With no parameter it goes when the
// non-looping clip of `from` has played to its end.
struct AnimatorTransition {
  std::string parameter;
  std::string to;
  std::string from;
  bool value = true;

  static constexpr const char* record_name = "an animator transition";
  static constexpr auto members() {
    return std::tuple{record_member("parameter", &AnimatorTransition::parameter),
                      record_member("to", &AnimatorTransition::to, true), record_member("from", &AnimatorTransition::from),
                      record_member("value", &AnimatorTransition::value)};
  }
};

template <>
struct FieldTraits<AnimatorParameter> {
  static constexpr bool has_refs = false;
  static std::string type_name() { return "an animator parameter {\"name\", \"type\", \"default\"}"; }
  static void read(const Json& j, AnimatorParameter& out, LoadContext& ctx, const std::string& p);
  static void write(Json& out, const AnimatorParameter& v);
};
template <>
struct FieldTraits<AnimationEvent> : RecordTraits<AnimationEvent> {};
template <>
struct FieldTraits<TransformKey> : RecordTraits<TransformKey> {};
template <>
struct FieldTraits<AnimationTrack> : RecordTraits<AnimationTrack> {};
template <>
struct FieldTraits<AnimationClip> : RecordTraits<AnimationClip> {};
template <>
struct FieldTraits<AnimatorTransition> : RecordTraits<AnimatorTransition> {};

// A character's animation state machine, headless: named parameters, the current state and its
// clip time, clip events and simple transitions. The renderer poses the model from
// controller + current_state() + state_time().
//
// Parameters: the declared ones start at their defaults; setting an undeclared name creates it,
// so scene data never breaks the game. Bools and triggers may be set either way; setting a float
// or int parameter as another type is refused with a warning. A trigger stays set until a
// transition uses it or reset_trigger().
//
// Time: the AnimationSystem advances enabled animators on active objects after the frame's
// updates by the frame's scaled time (unscaled with update_mode "unscaled_time") times speed. A
// disabled animator holds its pose. Re-enabling it (or re-activating its object) starts over
// from the default state with the declared parameters, unless keep_state_on_disable.
class Animator final : public Behaviour {
 public:
  TrackedSlot tracked;        // its place in the facility's list
  std::string controller;     // the model's animation set, for the renderer
  std::string default_state;  // empty: the first clip's
  float speed = 1.0f;
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::normal;
  bool keep_state_on_disable = false;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorTransition> transitions;

  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  void set_float(std::string_view name, float value);
  // Moves the parameter towards `value` as a critically damped spring that takes about
  // damp_time to settle, advanced by delta_time; the velocity is kept per parameter between calls.
  void set_float(std::string_view name, float value, float damp_time, float delta_time);
  float get_float(std::string_view name) const;
  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name) const;
  void set_trigger(std::string name);
  void reset_trigger(std::string name);
  bool get_trigger(std::string_view name) const;
  bool has_parameter(std::string_view name) const;

  // Swapping the controller starts over from the default state with the declared parameters.
  void set_controller(std::string name);
  // Enters `state` at time 0; events at time 0 fire with the next advance.
  void play(std::string state);
  const std::string& current_state() const { return state_; }
  double state_time() const { return time_; }
  // 0 at the start of the clip, 1 at its end (more for a looping clip's later rounds).
  double normalized_time() const;
  // A non-looping clip (or a state without clip) that has reached its end.
  bool state_finished() const;
  const AnimationClip* clip(std::string_view name) const;

  // One step of `seconds` of the animator's clock (before speed).
  void advance(double seconds);

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<Animator>& t);

 private:
  struct Param {
    AnimatorParameterType type = AnimatorParameterType::boolean;
    bool b = false;
    float f = 0.0f;
    int i = 0;
    float velocity = 0.0f;  // of a damped float
  };
  Param* slot(std::string_view name, AnimatorParameterType type);
  const Param* find(std::string_view name) const;
  void reset();
  void apply_transitions();
  void step(double seconds);
  void fire(const AnimationClip& c, double from, double to, bool from_inclusive, std::uint64_t serial);
  void pose(const AnimationClip& c) const;

  std::map<std::string, Param, std::less<>> params_;
  std::string state_;
  double time_ = 0.0;
  bool entered_ = true;       // events at exactly 0 still due
  std::uint64_t serial_ = 0;  // bumped on each state change, so events stop when a handler changes state
  bool enabled_once_ = false;
};

}  // namespace bw
