#include "platform/core/messages.hpp"

#include <libintl.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "platform/core/log.hpp"

#ifndef BW_BUILD_CATALOGUES
#define BW_BUILD_CATALOGUES ""
#endif

// glibc's count of loaded catalogues: raising it makes gettext look at LANGUAGE again.
extern "C" int _nl_msg_cat_cntr;

namespace bw {
namespace {

constexpr const char* domain = "brightwood";

struct State {
  std::filesystem::path folder;
  bool ready = false;
  bool fixed = false;
  std::string language = "en";
  // Every Text looks its words up each frame: gettext's own lookup reads the environment and
  // takes a lock each time, so the answers are kept until the language changes. Numbers and
  // counters that change every frame would fill it, so it is bounded.
  std::unordered_map<std::string, std::string> seen;
  // LANGUAGE as the game last set it for gettext, and as the system had it before.
  std::optional<std::string> ours;
  std::string systems;
};

State& state() {
  static State s;
  return s;
}

// A code names a folder: letters and "_" only, so a stored or given one reaches no other file.
bool plain_code(const std::string& code) {
  return !code.empty() && code.size() <= 16 &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c) || c == '_'; });
}

bool has_catalogue(const std::string& code) {
  std::error_code ec;
  return plain_code(code) && std::filesystem::is_regular_file(state().folder / code / "LC_MESSAGES" / "brightwood.mo", ec);
}

// gettext picks the catalogue by LANGUAGE once LC_MESSAGES is not "C"; the game chooses the
// language itself, so any locale that is not "C" will do and none has to be installed.
void point_gettext_at(const std::string& code) {
  State& s = state();
  s.seen.clear();
  const char* now = std::getenv("LANGUAGE");
  if (!s.ours || (now != nullptr ? now : "") != *s.ours) s.systems = now != nullptr ? now : "";
  s.ours = code;
  setenv("LANGUAGE", code.c_str(), 1);
  ++_nl_msg_cat_cntr;
}

}  // namespace

std::filesystem::path find_catalogues(const std::filesystem::path& data_root) {
  std::error_code ec;
  const std::filesystem::path beside = data_root.parent_path() / "locale";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return BW_BUILD_CATALOGUES;
}

void use_catalogues(const std::filesystem::path& folder) {
  State& s = state();
  s.folder = folder;
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr && std::setlocale(LC_MESSAGES, "C.utf8") == nullptr)
    log_warning("no C.UTF-8 locale: every text shows in English");
  bindtextdomain(domain, folder.c_str());
  // The font reads UTF-8 whatever the terminal's locale is.
  bind_textdomain_codeset(domain, "UTF-8");
  s.ready = true;
  point_gettext_at(s.language);
}

std::vector<std::string> languages() {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(state().folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string code = it->path().filename().string();
    if (code != "en" && has_catalogue(code)) out.push_back(code);
  }
  std::sort(out.begin(), out.end());
  out.insert(out.begin(), "en");
  return out;
}

std::string locale_language(std::string_view locale) {
  const std::size_t end = locale.find_first_of(".@");
  std::string code(locale.substr(0, end));
  if (code == "C" || code == "POSIX") return {};
  return code;
}

std::vector<std::string> system_languages() {
  std::vector<std::string> out;
  auto env = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
  };
  // LANGUAGE is a list of wishes, but only where a locale is chosen at all.
  std::string_view chosen;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (!env(name).empty()) {
      chosen = env(name);
      break;
    }
  if (locale_language(chosen).empty()) return out;
  // The game's own setting of LANGUAGE is not the system's wish.
  const State& s = state();
  std::string_view list = s.ours && env("LANGUAGE") == *s.ours ? std::string_view(s.systems) : env("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (std::string code = locale_language(list.substr(0, colon)); !code.empty()) out.push_back(std::move(code));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  out.push_back(locale_language(chosen));
  return out;
}

void set_language(std::string_view wish) {
  State& s = state();
  std::vector<std::string> wishes = wish.empty() ? system_languages() : std::vector<std::string>{locale_language(wish)};
  s.language = "en";
  for (const std::string& w : wishes) {
    const std::string base = w.substr(0, w.find('_'));
    if (w == "en" || base == "en") break;
    if (has_catalogue(w)) {
      s.language = w;
      break;
    }
    if (has_catalogue(base)) {
      s.language = base;
      break;
    }
  }
  if (s.ready) point_gettext_at(s.language);
}

void set_language_fixed(std::string_view wish) {
  set_language(wish);
  state().fixed = !wish.empty();
}

bool language_fixed() { return state().fixed; }

const std::string& language() { return state().language; }

std::string language_name(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {{"en", "English"}, {"de", "Deutsch"}};
  for (const auto& [c, name] : names)
    if (c == code) return std::string(name);
  return std::string(code);
}

std::string tr(std::string_view english) {
  // An empty msgid would give the catalogue's header.
  if (english.empty() || !state().ready || state().language == "en") return std::string(english);
  State& s = state();
  std::string id(english);
  if (auto it = s.seen.find(id); it != s.seen.end()) return it->second;
  std::string shown = dgettext(domain, id.c_str());
  if (s.seen.size() >= 4096) s.seen.clear();
  s.seen.emplace(std::move(id), shown);
  return shown;
}

bool has_entry(std::string_view code, std::string_view english) {
  State& s = state();
  if (!s.ready || english.empty()) return false;
  const std::string id(english);
  point_gettext_at(std::string(code));
  const char* found = dgettext(domain, id.c_str());
  point_gettext_at(s.language);
  // gettext hands back its argument itself when it has no entry.
  return found != id.c_str();
}

std::string fill_message(std::string_view pattern, std::span<const MessageArg> args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t open = pattern.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(i, open - i));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const auto arg = std::find_if(args.begin(), args.end(), [&](const MessageArg& a) { return a.name == name; });
    // A name the code does not give stays visible, so a wrong translation shows where it is.
    if (arg != args.end())
      out += arg->words ? tr(arg->value) : arg->value;
    else
      out.append(pattern.substr(open, close - open + 1));
    i = close + 1;
  }
  out.append(pattern.substr(std::min(i, pattern.size())));
  return out;
}

std::string trf(std::string_view english, MessageArgs args) { return fill_message(tr(english), args); }

}  // namespace bw
