#include "platform/core/journal.hpp"

#include "platform/core/log.hpp"

namespace bw {
namespace {
std::vector<JournalEntry>& entries() {
  static std::vector<JournalEntry> list;
  return list;
}
}  // namespace

void journal(std::string_view kind, std::string text) {
  log_debug(kind, ": ", text);
  entries().push_back({std::string(kind), std::move(text)});
}

const std::vector<JournalEntry>& journal_entries() { return entries(); }
void clear_journal() { entries().clear(); }

}  // namespace bw
