/*
 * Keeps two lines of text at the top of the screen in step with a timed message and the
 * preferences' unsaved notice. show() only stores the message; end_frame() starts its time, clears
 * it when that is over and asks the preferences for their notice. The objects are built at the
 * first need, and from then on both lines are refreshed every frame.
 */
#include "platform/engine/notice.hpp"

#include "platform/prefs/preferences.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace bw {
namespace {

// A dark strip across the top with a line of text on it; `row` 0 is the topmost.
Object* make_line(World& w, Object* board, const char* name, int row) {
  Object* line = w.create(name, board);
  auto* rect = line->add<RectTransform>();
  rect->anchor_min = {0, 1};
  rect->anchor_max = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->size_delta = {-80, 34};
  // Row 0 sits at -12 and row 1 at -12 - 40 = -52; with strips 34 high, 6 units stay free between
  // them.
  rect->anchored_position = {0, -12.0f - 40.0f * static_cast<float>(row)};
  auto* strip = line->add<Image>();
  strip->color = {0.08f, 0.08f, 0.1f, 0.85f};
  strip->raycast_target = false;
  Object* label = w.create("Text", line);
  auto* fill = label->add<RectTransform>();
  fill->anchor_min = {0, 0};
  fill->anchor_max = {1, 1};
  fill->size_delta = {-24, -8};
  auto* text = label->add<Text>();
  text->font_size = 18;
  text->alignment = TextAlignment::middle_center;
  text->color = {1, 0.92f, 0.7f, 1};
  text->raycast_target = false;
  line->set_active(false);
  return line;
}

void show_line(Object* board, const char* name, const std::string& text) {
  Object* line = board->find(name);
  if (line == nullptr) return;
  // An empty text only hides the line; the old words stay in the label until the next text
  // replaces them.
  if (!text.empty()) line->find("Text")->get<Text>()->set_text(text);
  line->set_active(!text.empty());
}

}  // namespace

// A second call replaces the message still showing and starts a full new period for it.
void NoticeSystem::show(std::string message) {
  message_ = std::move(message);
  message_new_ = true;
}

Object* NoticeSystem::board(World& w) {
  if (Object* b = board_.get()) return b;
  Object* b = w.create("Notice");
  auto* canvas = b->add<Canvas>();
  canvas->expand = true;
  canvas->sort_order = 1 << 20;  // over every canvas a scene has
  make_line(w, b, "Saving", 0);
  make_line(w, b, "Message", 1);
  w.keep_across_loads(b);
  board_ = b;
  return b;
}

void NoticeSystem::end_frame(World& w) {
  const double now = w.time().unscaled_time;
  // The period starts here because show() has no world to read the clock from. Taken up at 100 s,
  // a message is cleared at the first end of frame at or after 110 s.
  if (message_new_) {
    message_until_ = now + message_seconds;
    message_new_ = false;
  }
  if (!message_.empty() && now >= message_until_) message_.clear();
  const std::string saving = prefs_.unsaved_notice();
  // Once the board exists this must not return early, or a line whose text has gone would stay on
  // screen.
  if (board_.get() == nullptr && saving.empty() && message_.empty()) return;
  Object* b = board(w);
  show_line(b, "Saving", saving);
  show_line(b, "Message", message_);
}

}  // namespace bw
