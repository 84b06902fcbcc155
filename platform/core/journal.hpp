#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Notable happenings (scene loads, design events, level ends) that the headless runner prints
// and tests read. Each entry is also logged at debug level.
struct JournalEntry {
  std::string kind;  // "scene", "event", "level", ...
  std::string text;
};

void journal(std::string_view kind, std::string text);
const std::vector<JournalEntry>& journal_entries();
void clear_journal();

}  // namespace bw
