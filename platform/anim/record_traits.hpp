#pragma once
// Scene-data traits for small plain records (a clip, an event, a transition) read as JSON
// objects with named keys. A record lists its members once:
//   static constexpr auto members() { return std::tuple{record_member("time", &AnimationEvent::time, true), ...}; }
//   static constexpr const char* record_name = "an animation event";
// and its FieldTraits is `template <> struct FieldTraits<AnimationEvent> : RecordTraits<AnimationEvent> {};`.
#include <string>
#include <tuple>
#include <utility>

#include "platform/scene/registry.hpp"

namespace bw {

template <typename S, typename M>
struct RecordMember {
  using value_type = M;
  const char* name;
  M S::*member;
  bool required;
};

template <typename S, typename M>
constexpr RecordMember<S, M> record_member(const char* name, M S::*member, bool required = false) {
  return {name, member, required};
}

template <typename S>
struct RecordTraits {
  using Members = decltype(S::members());

  static constexpr bool has_refs = []<std::size_t... I>(std::index_sequence<I...>) {
    return (FieldTraits<typename std::tuple_element_t<I, Members>::value_type>::has_refs || ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Members>>{});

  static std::string keys() {
    std::string s;
    std::apply([&](const auto&... m) { ((s += (s.empty() ? "\"" : ", \"") + std::string(m.name) + "\""), ...); }, S::members());
    return s;
  }
  static std::string type_name() { return std::string(S::record_name) + " {" + keys() + "}"; }

  static void read(const Json& j, S& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) return ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
    const auto members = S::members();
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      std::apply([&](const auto&... m) { ((known = known || it.key() == m.name), ...); }, members);
      if (!known) ctx.error(p + "/" + it.key(), "unknown key in " + std::string(S::record_name) + "; expected " + keys());
    }
    std::apply([&](const auto&... m) { (read_member(j, out, m, ctx, p), ...); }, members);
  }

  static void remap(S& s, const RemapTable& t) {
    std::apply(
        [&](const auto&... m) {
          (
              [&] {
                using Tr = FieldTraits<typename std::remove_cvref_t<decltype(m)>::value_type>;
                if constexpr (Tr::has_refs) Tr::remap(s.*(m.member), t);
              }(),
              ...);
        },
        S::members());
  }

  static Json write(const S& s) {
    Json o = Json::object();
    std::apply(
        [&](const auto&... m) {
          ((o[m.name] = FieldTraits<typename std::remove_cvref_t<decltype(m)>::value_type>::write(s.*(m.member))), ...);
        },
        S::members());
    return o;
  }

 private:
  template <typename M>
  static void read_member(const Json& j, S& out, const M& m, LoadContext& ctx, const std::string& p) {
    using Tr = FieldTraits<typename M::value_type>;
    if (j.contains(m.name))
      Tr::read(j.at(m.name), out.*(m.member), ctx, p + "/" + m.name);
    else if (m.required)
      ctx.error(p + "/" + m.name, std::string(S::record_name) + " needs \"" + m.name + "\"");
  }
};

}  // namespace bw
