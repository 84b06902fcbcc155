/*
 * Reads and writes field values as JSON through plain overloads, with helpers for enums,
 * references and lists that work on names, slots and indices instead of the field's own type. A
 * value that does not fit is reported to the LoadContext under its JSON path, and reading goes on.
 * Plain values are stored at once, while read_ref() queues a step that fills its slot when
 * references are resolved. A list is read by asking for its size and then its items, and written
 * by starting an empty list and adding items to it.
 */
#include <cstdint>
#include <limits>

#include "platform/scene/load_context.hpp"

namespace bw {

void load_error(LoadContext& ctx, const std::string& pointer, std::string message) { ctx.error(pointer, std::move(message)); }

void read_value(const Json& j, bool& out, LoadContext& ctx, const std::string& p) {
  if (j.is_boolean())
    out = j.get<bool>();
  else
    ctx.error(p, "expects a boolean, got " + describe_json(j));
}

void read_value(const Json& j, int& out, LoadContext& ctx, const std::string& p) {
  long long v = 0;
  // Of the two error texts, 3000000000 gets the one with the range, while 1.5 or a string gets the
  // plain one.
  if (json_integer(j, INT32_MIN, INT32_MAX, v))
    out = static_cast<int>(v);
  else if (j.is_number_integer())
    ctx.error(p, "expects an integer in -2147483648..2147483647, got " + describe_json(j));
  else
    ctx.error(p, "expects an integer, got " + describe_json(j));
}

namespace {

// Shared by the vector overloads; N must be the number of components V can be indexed by. A wrong
// length changes nothing, but a bad element ends the loop after the earlier ones were stored: [1,
// "x", 3] sets the first component and reports the error at index 1.
template <typename V, int N>
void read_vector(const Json& j, V& out, LoadContext& ctx, const std::string& p) {
  const std::string type_name = "an array of " + std::to_string(N) + " numbers";
  if (!j.is_array() || j.size() != N) return ctx.error(p, "expects " + type_name + ", got " + describe_json(j));
  for (int i = 0; i < N; ++i) {
    float f = 0;
    if (!json_float(j[i], f)) return ctx.error(p + "/" + std::to_string(i), "expects a number, got " + describe_json(j[i]));
    out[i] = f;
  }
}

}  // namespace

void read_value(const Json& j, float& out, LoadContext& ctx, const std::string& p) {
  float f = 0;
  if (json_float(j, f))
    out = f;
  else
    ctx.error(
        p, std::string(j.is_number() ? "expects a number a float can hold" : "expects a number") + ", got " + describe_json(j));
}

// Unlike the float overload this has no range check, so 1e39 is accepted here and refused there.
void read_value(const Json& j, double& out, LoadContext& ctx, const std::string& p) {
  if (j.is_number())
    out = j.get<double>();
  else
    ctx.error(p, "expects a number, got " + describe_json(j));
}

void read_value(const Json& j, std::string& out, LoadContext& ctx, const std::string& p) {
  if (j.is_string())
    out = j.get<std::string>();
  else
    ctx.error(p, "expects a string, got " + describe_json(j));
}

void read_value(const Json& j, Vec2& out, LoadContext& ctx, const std::string& p) { read_vector<Vec2, 2>(j, out, ctx, p); }
void read_value(const Json& j, Vec3& out, LoadContext& ctx, const std::string& p) { read_vector<Vec3, 3>(j, out, ctx, p); }
void read_value(const Json& j, Vec4& out, LoadContext& ctx, const std::string& p) { read_vector<Vec4, 4>(j, out, ctx, p); }

void read_value(const Json& j, Quat& out, LoadContext& ctx, const std::string& p) {
  Vec3 e{};
  // The Vec3 overload returns nothing, so an unchanged error count is how success is recognised.
  // Without this test a malformed rotation would overwrite out with the one made from e.
  const auto before = ctx.errors().size();
  read_value(j, e, ctx, p);
  if (ctx.errors().size() == before) out = quat_from_euler(e);
}

void read_value(const Json& j, Color& out, LoadContext& ctx, const std::string& p) {
  if (!parse_color(j, out)) ctx.error(p, "expects " + FieldTraits<Color>::type_name() + ", got " + describe_json(j));
}

// Returns the position of the string in names, or -1 once the error is reported, so the caller
// must test for -1 before converting to the enum. The comparison is exact, including case.
int read_enum_index(const Json& j, const char* const* names, std::size_t count, const std::string& type_name, LoadContext& ctx,
                    const std::string& p) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (std::size_t i = 0; i < count; ++i)
      if (s == names[i]) return static_cast<int>(i);
  }
  ctx.error(p, "expects " + type_name + ", got " + describe_json(j));
  return -1;
}

// Null clears the slot at once. A string is only queued, because the object it names may not exist
// yet while the scene is being read.
void read_ref(const Json& j, RefSlot slot, const std::string& type_name, LoadContext& ctx, const std::string& p) {
  if (j.is_null()) return slot.assign(slot.out, nullptr);
  if (!j.is_string()) return ctx.error(p, "expects " + type_name + " (\"#id\" or \"/path\"), got " + describe_json(j));
  Object* holder = ctx.holder;
  // The slot is copied, but slot.out still points at the field, which must not move or die before
  // the step runs. The same holds for ctx.
  ctx.defer([slot, ref = j.get<std::string>(), p, holder, &ctx](const LoadContext::Resolver& r) {
    std::string why;
    Object* o = resolve_object_ref(r, ref, holder, why);
    if (o == nullptr) return ctx.error(p, "unresolved reference \"" + ref + "\": " + why);
    // Without an accepts function the slot takes whatever object was found.
    if (slot.accepts != nullptr && !slot.accepts(*o))
      return ctx.error(
          p, "\"" + ref + "\" (" + o->path() + ") has no behaviour of the expected type" + registered_name(slot.wanted));
    slot.assign(slot.out, o);
  });
}

// Gives -1 after reporting a value that is not an array, which keeps failure apart from 0 for an
// empty list.
long read_list_size(const Json& j, const std::string& type_name, LoadContext& ctx, const std::string& p) {
  if (!j.is_array()) {
    ctx.error(p, "expects " + type_name + ", got " + describe_json(j));
    return -1;
  }
  return static_cast<long>(j.size());
}

// Returns a reference into j, so j must outlive its use and i must be below the size from
// read_list_size().
const Json& list_item(const Json& j, std::size_t i) { return j[i]; }

void write_value(Json& out, bool v) { out = v; }
void write_value(Json& out, int v) { out = v; }
void write_value(Json& out, float v) { out = v; }
void write_value(Json& out, double v) { out = v; }
void write_value(Json& out, const std::string& v) { out = v; }

namespace {
template <typename V, int N>
void write_vector(Json& out, const V& v) {
  out = Json::array();
  for (int i = 0; i < N; ++i) out.push_back(v[i]);
}
}  // namespace

void write_value(Json& out, const Vec2& v) { write_vector<Vec2, 2>(out, v); }
void write_value(Json& out, const Vec3& v) { write_vector<Vec3, 3>(out, v); }
void write_value(Json& out, const Vec4& v) { write_vector<Vec4, 4>(out, v); }
// Goes through the Vec3 overload, so a rotation is written in the three-angle form that reading
// expects.
void write_value(Json& out, const Quat& v) { write_value(out, euler_from_quat(v)); }
void write_value(Json& out, const Color& c) { out = Json::array({c.r, c.g, c.b, c.a}); }

// An index without a name is written as a number: with 3 names, index 1 gives a string and index 5
// gives 5.
void write_enum(Json& out, const char* const* names, std::size_t count, std::size_t index) {
  if (index < count)
    out = names[index];
  else
    out = static_cast<int>(index);
}

void write_ref(Json& out, const Object* o) {
  if (o != nullptr)
    out = o->path();
  else
    out = nullptr;
}

void write_empty_list(Json& out) { out = Json::array(); }

// Appends a null and returns it for the caller to fill. Fill it before adding another item, since
// growing the array can move its elements and leave the reference dangling.
Json& write_list_item(Json& list) {
  list.push_back(nullptr);
  return list.back();
}

}  // namespace bw
