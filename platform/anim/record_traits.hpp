#pragma once
// Scene-data traits for small plain records (a clip, an event, a transition) read as JSON
// objects with named keys. A record lists its members once:
//   static constexpr auto members() { return std::tuple{record_member("time", &AnimationEvent::time, true), ...}; }
//   static constexpr const char* record_name = "an animation event";
// and its FieldTraits is `template <> struct FieldTraits<AnimationEvent> : RecordTraits<AnimationEvent> {};`.
#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "platform/scene/registry.hpp"

namespace bw {

// False after reporting `j` as not `type_name`; otherwise reports each key not among `keys`.
bool read_record_keys(const Json& j, const char* const* keys, std::size_t count, const char* record_name,
                      const std::string& type_name, LoadContext& ctx, const std::string& pointer);
// The value under `key`, or null.
const Json* record_value(const Json& j, const char* key);
// `out` made an empty object, and a new null member of it.
void write_empty_record(Json& out);
Json& write_record_member(Json& out, const char* key);

// `record_name {"key", …}`, for messages.
std::string record_type_name(const char* record_name, const char* const* keys, std::size_t count);
// Reports a required member left out, at the member's pointer.
void missing_record_member(LoadContext& ctx, const std::string& pointer, const char* record_name, const char* member);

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

  static std::string type_name() {
    const auto names =
        std::apply([](const auto&... m) { return std::array<const char*, sizeof...(m)>{m.name...}; }, S::members());
    return record_type_name(S::record_name, names.data(), names.size());
  }

  static void read(const Json& j, S& out, LoadContext& ctx, const std::string& p) {
    const auto members = S::members();
    const std::array<const char*, std::tuple_size_v<Members>> names =
        std::apply([](const auto&... m) { return std::array<const char*, std::tuple_size_v<Members>>{m.name...}; }, members);
    if (!read_record_keys(j, names.data(), names.size(), S::record_name, type_name(), ctx, p)) return;
    std::apply([&](const auto&... m) { (read_member(j, out, m, ctx, p), ...); }, members);
  }

  static void write(Json& out, const S& s) {
    write_empty_record(out);
    std::apply(
        [&](const auto&... m) {
          (FieldTraits<typename std::remove_cvref_t<decltype(m)>::value_type>::write(write_record_member(out, m.name),
                                                                                     s.*(m.member)),
           ...);
        },
        S::members());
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

 private:
  template <typename M>
  static void read_member(const Json& j, S& out, const M& m, LoadContext& ctx, const std::string& p) {
    using Tr = FieldTraits<typename M::value_type>;
    if (const Json* v = record_value(j, m.name))
      Tr::read(*v, out.*(m.member), ctx, p + "/" + m.name);
    else if (m.required)
      missing_record_member(ctx, p, S::record_name, m.name);
  }
};

}  // namespace bw
