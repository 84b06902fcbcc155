/*
 * Maps C++ field types to JSON and back through specialisations of FieldTraits, which supply
 * type_name() for messages, read() and write(). A failed read reports to the LoadContext with the
 * path of the bad value. Plain values are stored during read(), but references are queued and
 * filled in once a resolver runs, so such a field must keep its address until then. After a copy,
 * remap() redirects references to the copied objects. Json, LoadContext, Ref, the vector types and
 * the primary template must be declared before this header is included.
 */
#pragma once
// Field types a behaviour may expose to scene data. Included by registry.hpp.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace bw {

std::string describe_json(const Json& j);  // `"2s"`, `a number`, ... for error messages
// " (Name)" of a registered behaviour type, or nothing.
std::string registered_name(std::type_index t);
// Resolves a reference string to an object, or reports why not.
Object* resolve_object_ref(const LoadContext::Resolver& r, const std::string& ref, Object* holder, std::string& why);

// An integer within [lo, hi], however large the JSON number: never wrapped or truncated.
inline bool json_integer(const Json& j, long long lo, long long hi, long long& out) {
  // Unsigned values are compared before the cast, as a large one would turn negative:
  // 18446744073709551615 would become -1 and pass an int range. A negative hi is ruled out first
  // because casting it to unsigned would make it huge.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    // Reached for integers stored as signed, which fit a 64-bit value; the range is tested at the
    // end. A number with a fraction part, even 2.0, is stored as floating point and fails below.
    out = j.get<std::int64_t>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}
// A finite number a float can hold.
inline bool json_float(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Written as a negated "in range" so that NaN, for which both comparisons are false, is refused
  // too. 1e39 also fails, while 0.1 passes and is rounded to the nearest float.
  if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Base for types the JSON library converts by itself. A specialisation adds its type_name() and
// read().
template <typename T>
struct ScalarTraits {
  static constexpr bool has_refs = false;
  static Json write(const T& v) { return Json(v); }
};

template <>
struct FieldTraits<bool> : ScalarTraits<bool> {
  static std::string type_name() { return "a boolean"; }
  static void read(const Json& j, bool& out, LoadContext& ctx, const std::string& p) {
    if (j.is_boolean())
      out = j.get<bool>();
    else
      ctx.error(p, "expects a boolean, got " + describe_json(j));
  }
};

template <>
struct FieldTraits<int> : ScalarTraits<int> {
  static std::string type_name() { return "an integer"; }
  static void read(const Json& j, int& out, LoadContext& ctx, const std::string& p) {
    long long v = 0;
    // On failure the field keeps the value it had, such as its default. 3000000000 is an integer
    // out of range and gets the message with the limits; 1.5 gets the other.
    if (json_integer(j, INT32_MIN, INT32_MAX, v))
      out = static_cast<int>(v);
    else if (j.is_number_integer())
      ctx.error(p, "expects an integer in -2147483648..2147483647, got " + describe_json(j));
    else
      ctx.error(p, "expects an integer, got " + describe_json(j));
  }
};

// Shared by float and double, which accept JSON integers as well as fractions.
template <typename F>
struct FloatTraits : ScalarTraits<F> {
  static std::string type_name() { return "a number"; }
  static void read(const Json& j, F& out, LoadContext& ctx, const std::string& p) {
    float f = 0;
    // A double takes the number directly; going through json_float() would lose precision and
    // refuse values beyond the float range.
    if constexpr (std::is_same_v<F, double>) {
      if (j.is_number())
        out = j.get<double>();
      else
        ctx.error(p, "expects a number, got " + describe_json(j));
    } else if (json_float(j, f)) {
      out = f;
    } else {
      ctx.error(
          p, std::string(j.is_number() ? "expects a number a float can hold" : "expects a number") + ", got " + describe_json(j));
    }
  }
};
template <>
struct FieldTraits<float> : FloatTraits<float> {};
template <>
struct FieldTraits<double> : FloatTraits<double> {};

template <>
struct FieldTraits<std::string> : ScalarTraits<std::string> {
  static std::string type_name() { return "a string"; }
  static void read(const Json& j, std::string& out, LoadContext& ctx, const std::string& p) {
    if (j.is_string())
      out = j.get<std::string>();
    else
      ctx.error(p, "expects a string, got " + describe_json(j));
  }
};

// Serves vector types with N components reachable by index. The array must have exactly N
// elements: [1, 2] is an error for a Vec3, not a vector with a zero added.
template <typename V, int N>
struct VectorTraits {
  static constexpr bool has_refs = false;
  static std::string type_name() { return "an array of " + std::to_string(N) + " numbers"; }
  static void read(const Json& j, V& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_array() || j.size() != N) return ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
    for (int i = 0; i < N; ++i) {
      float f = 0;
      // Stops at the first bad element and adds its index to the path. Components before it have
      // already been stored.
      if (!json_float(j[i], f)) return ctx.error(p + "/" + std::to_string(i), "expects a number, got " + describe_json(j[i]));
      out[i] = f;
    }
  }
  static Json write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <>
struct FieldTraits<Vec2> : VectorTraits<Vec2, 2> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<Vec3, 3> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<Vec4, 4> {};

// Rotations are written as Euler degrees.
template <>
struct FieldTraits<Quat> {
  static constexpr bool has_refs = false;
  static std::string type_name() { return "Euler angles in degrees [x, y, z]"; }
  static void read(const Json& j, Quat& out, LoadContext& ctx, const std::string& p) {
    Vec3 e{};
    // The nested read reports failure only through ctx, so the error count before and after shows
    // whether e is usable. On failure the rotation is left alone.
    const auto before = ctx.errors().size();
    FieldTraits<Vec3>::read(j, e, ctx, p);
    if (ctx.errors().size() == before) out = quat_from_euler(e);
  }
  static Json write(const Quat& q) { return FieldTraits<Vec3>::write(euler_from_quat(q)); }
};

// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
bool parse_color(const Json& j, Color& out);
template <>
struct FieldTraits<Color> {
  static constexpr bool has_refs = false;
  static std::string type_name() { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)"; }
  static void read(const Json& j, Color& out, LoadContext& ctx, const std::string& p) {
    if (!parse_color(j, out)) ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
  }
  // Writes four components, alpha included, which is one of the forms type_name() lists.
  static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Covers enums that have an EnumNames specialisation. A name's position is taken as the
// enumerator's value, so enumerators must count up from 0 without gaps, in the order of the names;
// reordering one side alone changes what scene data means.
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool has_refs = false;
  static std::string type_name() {
    std::string s = "one of";
    for (const char* n : EnumNames<E>::names) s += std::string(" \"") + n + "\"";
    return s;
  }
  static void read(const Json& j, E& out, LoadContext& ctx, const std::string& p) {
    if (j.is_string()) {
      const auto& names = EnumNames<E>::names;
      // Matches the exact text. With names {"a", "b", "c"}, "b" gives the enumerator of value 1,
      // while "B" falls through to the error that lists the valid names.
      for (std::size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
    }
    ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
  }
  static Json write(const E& v) {
    const auto i = static_cast<std::size_t>(v);
    // A value beyond the names is written as its number, which avoids indexing past the end of the
    // table.
    return i < EnumNames<E>::names.size() ? Json(EnumNames<E>::names[i]) : Json(static_cast<int>(i));
  }
};

// References: "#id", "/absolute/path", "./relative/path", "@Template" or null. A reference to a
// behaviour names the object; the first behaviour of the field's type on it is taken.
template <typename T>
struct FieldTraits<Ref<T>> {
  // Tells a containing list that its elements need remap().
  static constexpr bool has_refs = true;
  static std::string type_name() {
    if constexpr (std::is_same_v<T, Object>)
      return "a reference to an object";
    else
      return "a reference to an object with a behaviour of the field's type";
  }
  static std::type_index referred() { return typeid(T); }
  static void read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) return ctx.error(p, "expects " + type_name() + " (\"#id\" or \"/path\"), got " + describe_json(j));
    // Saved for the deferred step, which runs after this read returns and needs the object the
    // reference was written on.
    Object* holder = ctx.holder;
    // Holds the field and ctx by address, so neither may move or be destroyed before references
    // are resolved. The string and path are copies. If resolving fails, the field is not assigned.
    ctx.defer([&out, ref = j.get<std::string>(), p, holder, &ctx](const LoadContext::Resolver& r) {
      std::string why;
      Object* o = resolve_object_ref(r, ref, holder, why);
      if (o == nullptr) return ctx.error(p, "unresolved reference \"" + ref + "\": " + why);
      if constexpr (std::is_same_v<T, Object>) {
        out = o;
      } else {
        T* t = o->get<T>();
        if (t == nullptr)
          return ctx.error(
              p, "\"" + ref + "\" (" + o->path() + ") has no behaviour of the expected type" + registered_name(typeid(T)));
        out = t;
      }
    });
  }
  // Run on a copy whose fields still point into the original. A reference to an object inside the
  // copied tree moves to its counterpart; one to an object outside is not in the table and stays.
  static void remap(Ref<T>& r, const RemapTable& t) {
    if (T* cur = r.get()) {
      // The table is keyed by Handled addresses, so the pointer is converted before the search.
      // The cast back to T relies on the table pairing an original with a copy of the same type.
      auto it = t.find(static_cast<const Handled*>(cur));
      if (it != t.end()) r = static_cast<T*>(it->second);
    }
  }
  static Json write(const Ref<T>& r) {
    // An empty reference becomes null, which read() turns back into an empty one. A behaviour is
    // written as its object's path.
    if (!r) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
      return r->path();
    else
      return r->object()->path();
  }
};

// Builds on the element type's traits, so lists of lists work too. An element's error carries its
// index, as in "/items/2".
template <typename V>
struct FieldTraits<std::vector<V>> {
  using Inner = FieldTraits<V>;
  static constexpr bool has_refs = Inner::has_refs;
  static std::string type_name() { return "a list of " + Inner::type_name(); }
  // Exists only when the element type has referred(), so a list of numbers does not claim to refer
  // to a type.
  static std::type_index referred() requires requires { Inner::referred(); }
  { return Inner::referred(); }
  static void read(const Json& j, std::vector<V>& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_array()) return ctx.error(p, "expects " + type_name() + ", got " + describe_json(j));
    // Clearing first gives all elements default values, so an entry that fails to read does not
    // keep one from an earlier list.
    out.clear();
    out.resize(j.size());  // sized once, so deferred fixups may hold element addresses
    for (std::size_t i = 0; i < j.size(); ++i) Inner::read(j[i], out[i], ctx, p + "/" + std::to_string(i));
  }
  static void remap(std::vector<V>& v, const RemapTable& t) {
    // Lists of plain values skip the loop at compile time, since their traits have no remap() to
    // call.
    if constexpr (Inner::has_refs)
      for (auto& e : v) Inner::remap(e, t);
  }
  static Json write(const std::vector<V>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Inner::write(e));
    return a;
  }
};

}  // namespace bw
