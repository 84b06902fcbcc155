#pragma once
// Field types a behaviour may expose to scene data. Included by registry.hpp.
//
// Every reader that looks into the JSON is an ordinary function in field_traits.cpp; the
// templates here only pass values through, so a describe() instantiates no JSON code.
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace bw {

std::string describe_json(const Json& j);  // `"2s"`, `a number`, ... for error messages
void load_error(LoadContext& ctx, const std::string& pointer, std::string message);

// One reader per plain field type; each reports a wrong value at `pointer` and leaves `out`.
void read_value(const Json& j, bool& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, int& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, float& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, double& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, std::string& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, Vec2& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, Vec3& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, Vec4& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, Quat& out, LoadContext& ctx, const std::string& pointer);
void read_value(const Json& j, Color& out, LoadContext& ctx, const std::string& pointer);

// And one writer per plain type, for showing values (describe-types' defaults).
void write_value(Json& out, bool v);
void write_value(Json& out, int v);
void write_value(Json& out, float v);
void write_value(Json& out, double v);
void write_value(Json& out, const std::string& v);
void write_value(Json& out, const Vec2& v);
void write_value(Json& out, const Vec3& v);
void write_value(Json& out, const Vec4& v);
void write_value(Json& out, const Quat& v);
void write_value(Json& out, const Color& v);
void write_enum(Json& out, const char* const* names, std::size_t count, std::size_t index);
void write_ref(Json& out, const Object* o);  // the object's path, or null
void write_empty_list(Json& out);
Json& write_list_item(Json& list);  // a new null item at the end of the list

// The index of the string `j` among `names`, or -1 after reporting it as not `type_name`.
int read_enum_index(const Json& j, const char* const* names, std::size_t count, const std::string& type_name, LoadContext& ctx,
                    const std::string& pointer);

// A reference: null clears it at once; a string is resolved once the whole file is read, then
// handed to `assign`, which returns false when the object lacks the behaviour wanted.
struct RefSlot {
  void* out;
  void (*assign)(void* out, Object* o);   // o null: clear
  bool (*accepts)(const Object& o);       // null: any object
  std::type_index wanted = typeid(void);  // the behaviour type accepts() looks for, for errors
};
void read_ref(const Json& j, RefSlot slot, const std::string& type_name, LoadContext& ctx, const std::string& pointer);

// A list: its length, or -1 after reporting it as not `type_name`; then its items.
long read_list_size(const Json& j, const std::string& type_name, LoadContext& ctx, const std::string& pointer);
const Json& list_item(const Json& j, std::size_t i);

// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
bool parse_color(const Json& j, Color& out);

template <typename T>
struct PlainTraits {
  static constexpr bool has_refs = false;
  static void read(const Json& j, T& out, LoadContext& ctx, const std::string& p) { read_value(j, out, ctx, p); }
  static void write(Json& out, const T& v) { write_value(out, v); }
};

template <>
struct FieldTraits<bool> : PlainTraits<bool> {
  static std::string type_name() { return "a boolean"; }
};
template <>
struct FieldTraits<int> : PlainTraits<int> {
  static std::string type_name() { return "an integer"; }
};
template <>
struct FieldTraits<float> : PlainTraits<float> {
  static std::string type_name() { return "a number"; }
};
template <>
struct FieldTraits<double> : PlainTraits<double> {
  static std::string type_name() { return "a number"; }
};
template <>
struct FieldTraits<std::string> : PlainTraits<std::string> {
  static std::string type_name() { return "a string"; }
};
template <>
struct FieldTraits<Vec2> : PlainTraits<Vec2> {
  static std::string type_name() { return "an array of 2 numbers"; }
};
template <>
struct FieldTraits<Vec3> : PlainTraits<Vec3> {
  static std::string type_name() { return "an array of 3 numbers"; }
};
template <>
struct FieldTraits<Vec4> : PlainTraits<Vec4> {
  static std::string type_name() { return "an array of 4 numbers"; }
};
// Rotations are written as Euler degrees.
template <>
struct FieldTraits<Quat> : PlainTraits<Quat> {
  static std::string type_name() { return "Euler angles in degrees [x, y, z]"; }
};
template <>
struct FieldTraits<Color> : PlainTraits<Color> {
  static std::string type_name() { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)"; }
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool has_refs = false;
  static std::string type_name() {
    std::string s = "one of";
    for (const char* n : EnumNames<E>::names) s += std::string(" \"") + n + "\"";
    return s;
  }
  static void read(const Json& j, E& out, LoadContext& ctx, const std::string& p) {
    const auto& names = EnumNames<E>::names;
    const int i = read_enum_index(j, names.data(), names.size(), type_name(), ctx, p);
    if (i >= 0) out = static_cast<E>(i);
  }
  static void write(Json& out, const E& v) {
    const auto& names = EnumNames<E>::names;
    write_enum(out, names.data(), names.size(), static_cast<std::size_t>(v));
  }
};

// References: "#id", "/absolute/path", "./relative/path", "@Template" or null. A reference to a
// behaviour names the object; the first behaviour of the field's type on it is taken.
template <typename T>
struct FieldTraits<Ref<T>> {
  static constexpr bool has_refs = true;
  static std::string type_name() {
    if constexpr (std::is_same_v<T, Object>)
      return "a reference to an object";
    else
      return "a reference to an object with a behaviour of the field's type";
  }
  static std::type_index referred() { return typeid(T); }
  static void read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& p) {
    RefSlot slot{&out, [](void* o, Object* obj) { *static_cast<Ref<T>*>(o) = target(obj); }, nullptr};
    if constexpr (!std::is_same_v<T, Object>) {
      slot.accepts = [](const Object& obj) { return obj.get<T>() != nullptr; };
      slot.wanted = typeid(T);
    }
    read_ref(j, slot, type_name(), ctx, p);
  }
  static void remap(Ref<T>& r, const RemapTable& t) {
    if (T* cur = r.get()) {
      auto it = t.find(static_cast<const Handled*>(cur));
      if (it != t.end()) r = static_cast<T*>(it->second);
    }
  }
  static void write(Json& out, const Ref<T>& r) {
    if constexpr (std::is_same_v<T, Object>)
      write_ref(out, r.get());
    else
      write_ref(out, r ? r->object() : nullptr);
  }

 private:
  static T* target(Object* o) {
    if constexpr (std::is_same_v<T, Object>)
      return o;
    else
      return o != nullptr ? o->get<T>() : nullptr;
  }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
  using Inner = FieldTraits<V>;
  static constexpr bool has_refs = Inner::has_refs;
  static std::string type_name() { return "a list of " + Inner::type_name(); }
  static std::type_index referred() requires requires { Inner::referred(); }
  { return Inner::referred(); }
  static void read(const Json& j, std::vector<V>& out, LoadContext& ctx, const std::string& p) {
    const long n = read_list_size(j, type_name(), ctx, p);
    if (n < 0) return;
    out.clear();
    out.resize(static_cast<std::size_t>(n));  // sized once, so deferred fixups may hold element addresses
    for (std::size_t i = 0; i < out.size(); ++i) Inner::read(list_item(j, i), out[i], ctx, p + "/" + std::to_string(i));
  }
  static void remap(std::vector<V>& v, const RemapTable& t) {
    if constexpr (Inner::has_refs)
      for (auto& e : v) Inner::remap(e, t);
  }
  static void write(Json& out, const std::vector<V>& v) {
    write_empty_list(out);
    for (const auto& e : v) Inner::write(write_list_item(out), e);
  }
};

}  // namespace bw
