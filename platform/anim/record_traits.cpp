/*
 * Holds the parts of record reading and writing that don't depend on the record's type; the
 * RecordTraits templates pass in key names as plain arrays. A read checks the keys first, then
 * looks up each member and reports required ones that are absent. A write makes the object first,
 * then fills its members.
 */
#include "platform/anim/record_traits.hpp"

#include "platform/scene/load_context.hpp"

namespace bw {

bool read_record_keys(const Json& j, const char* const* keys, std::size_t count, const char* record_name,
                      const std::string& type_name, LoadContext& ctx, const std::string& p) {
  if (!j.is_object()) {
    ctx.error(p, "expects " + type_name + ", got " + describe_json(j));
    return false;
  }
  std::string expected;
  for (std::size_t i = 0; i < count; ++i) expected += (i == 0 ? "\"" : ", \"") + std::string(keys[i]) + "\"";
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::size_t i = 0; i < count && !known; ++i) known = it.key() == keys[i];
    if (!known) ctx.error(p + "/" + it.key(), "unknown key in " + std::string(record_name) + "; expected " + expected);
  }
  // Unknown keys are reported but don't stop the read, so the known members are still filled in.
  return true;
}

void write_empty_record(Json& out) { out = Json::object(); }

Json& write_record_member(Json& out, const char* key) { return out[key]; }

const Json* record_value(const Json& j, const char* key) {
  auto it = j.find(key);
  // Points into j, so it is valid only while j lives unchanged.
  return it == j.end() ? nullptr : &*it;
}

// For AnimationEvent this gives: an animation event {"time", "handlers"}.
std::string record_type_name(const char* record_name, const char* const* keys, std::size_t count) {
  std::string s = std::string(record_name) + " {";
  for (std::size_t i = 0; i < count; ++i) s += std::string(i == 0 ? "\"" : ", \"") + keys[i] + "\"";
  return s + "}";
}

void missing_record_member(LoadContext& ctx, const std::string& pointer, const char* record_name, const char* member) {
  load_error(ctx, pointer + "/" + member, std::string(record_name) + " needs \"" + member + "\"");
}

}  // namespace bw
