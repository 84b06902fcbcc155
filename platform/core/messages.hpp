#pragma once
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

// The player's language. English is written in the scene data and the code; every other
// language is a gettext catalogue, <folder>/<code>/LC_MESSAGES/brightwood.mo, read through the
// C library. Until a folder is given every text shows as written.

// The catalogues shipped beside the data folder (an install, or a build that put them there),
// else those of the build tree.
std::filesystem::path find_catalogues(const std::filesystem::path& data_root);
void use_catalogues(const std::filesystem::path& folder);
// The codes with a catalogue, sorted, "en" first.
std::vector<std::string> languages();
// The language of a locale name: "de_DE.UTF-8@euro" is "de_DE"; "C", "POSIX" and "" are none.
std::string locale_language(std::string_view locale);
// The system's wish, in gettext's order: LANGUAGE (a colon list), LC_ALL, LC_MESSAGES, LANG.
std::vector<std::string> system_languages();
// Shows `wish` (a code, or empty for the system's wish): the first of it and its base
// language ("de_AT", then "de") with a catalogue, else English.
void set_language(std::string_view wish);
// Set by the command line: the stored setting does not override it (an empty wish ends that).
void set_language_fixed(std::string_view wish);
bool language_fixed();
const std::string& language();
// The language's own name ("Deutsch"), or its code when the table does not know it.
std::string language_name(std::string_view code);

// Marks English written in code that a Text shows as it is (and translates as it draws), so the
// catalogue tools find it.
constexpr const char* N_(const char* english) { return english; }

// `english` in the shown language; as written when the catalogue has no entry. Empty stays empty.
std::string tr(std::string_view english);
// Whether `code`'s catalogue has an entry for `english`.
bool has_entry(std::string_view code, std::string_view english);

// A message built from parts: `english` is looked up, then each {name} is replaced by its value,
// so a translation can move the parts: trf("{count} coins", {{"count", "3"}}).
struct MessageArg {
  std::string_view name;
  std::string value;
  bool words = false;  // English words of their own, translated as well (a name, a label)
};
using MessageArgs = std::initializer_list<MessageArg>;
std::string fill_message(std::string_view pattern, std::span<const MessageArg> args);
inline std::string fill_message(std::string_view pattern, MessageArgs args) {
  return fill_message(pattern, std::span<const MessageArg>(args.begin(), args.size()));
}
std::string trf(std::string_view english, MessageArgs args);

}  // namespace bw
