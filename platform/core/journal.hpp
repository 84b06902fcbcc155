#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace bw {

// Notable happenings (scene loads, design events, level ends) that the headless runner prints
// and tests read. Each entry is also logged at debug level, which keeps them all; memory keeps
// only the newest `journal_window` entries, so hours of play do not grow the process.
struct JournalEntry {
  std::string kind;  // "scene", "event", "level", ...
  std::string text;  // control characters escaped, so a printed entry is one line
};

inline constexpr std::size_t journal_window = 4096;

// The kept entries, oldest first (range-for, begin/end). Positions count every entry since the
// last clear, so a reader that remembers how far it got (`for (; seen < j.size(); ++seen)
// j[seen]`) stays right while old entries drop out.
class Journal {
 public:
  using const_iterator = std::deque<JournalEntry>::const_iterator;
  const_iterator begin() const { return kept_.begin(); }
  const_iterator end() const { return kept_.end(); }
  std::size_t first() const { return dropped_; }                // position of the oldest kept entry
  std::size_t size() const { return dropped_ + kept_.size(); }  // one past the newest position
  std::size_t kept() const { return kept_.size(); }
  // The entry at `position`; a position already dropped gives an entry saying so.
  const JournalEntry& operator[](std::size_t position) const;

  void add(JournalEntry entry);
  void clear();

 private:
  std::deque<JournalEntry> kept_;
  std::size_t dropped_ = 0;
};

void journal(std::string_view kind, std::string text);
const Journal& journal_entries();
void clear_journal();

}  // namespace bw
