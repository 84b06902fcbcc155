/*
 * Keeps recent happenings in one process-wide list that the free functions share. An entry is
 * logged, then stored escaped.
 */
#include "platform/core/journal.hpp"

#include "platform/core/log.hpp"

namespace bw {
namespace {
Journal& entries() {
  static Journal list;
  return list;
}
}  // namespace

const JournalEntry& Journal::operator[](std::size_t position) const {
  static const JournalEntry gone{"journal", "(entry no longer kept in memory; the debug log has it)"};
  if (position < dropped_ || position >= size()) return gone;
  // With 4100 entries added, dropped_ is 4, so position 4 is kept_[0] and position 3 gives the
  // placeholder.
  return kept_[position - dropped_];
}

void Journal::add(JournalEntry entry) {
  kept_.push_back(std::move(entry));
  if (kept_.size() > journal_window) {
    kept_.pop_front();
    ++dropped_;
  }
}

void Journal::clear() {
  kept_.clear();
  // Positions restart at 0, so a reader's remembered position is stale after this.
  dropped_ = 0;
}

void journal(std::string_view kind, std::string text) {
  log_debug(kind, ": ", text);
  entries().add({std::string(kind), escape_controls(text)});
}

const Journal& journal_entries() { return entries(); }
void clear_journal() { entries().clear(); }

}  // namespace bw
