#include "platform/scene/behaviour.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace bw {

Behaviour::~Behaviour() { stop_all_sequences(); }

void Behaviour::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  World* w = world();
  if (w == nullptr || !awoken_ || !object_->active_in_hierarchy()) return;
  if (e && !running_) w->enable_behaviour(*this);
  if (!e && running_) w->disable_behaviour(*this);
}

bool Behaviour::active_and_enabled() const { return running_; }

void Behaviour::start_sequence(Sequence seq) {
  World* w = world();
  if (!seq.valid()) return;
  if (w == nullptr || !object_->active_in_hierarchy()) {
    // Starting a sequence on an inactive object would outlive the deactivation that ends it.
    log_warning("sequence not started: '", object_ ? object_->path() : std::string("?"), "' is inactive");
    return;
  }
  Sequence::Handle h = seq.release();
  auto& p = h.promise();
  p.owner = this;
  p.slot = w->scheduler().allocate(&p);
  w->scheduler().link(sequences_, p.slot);
  w->scheduler().run_step(h, &p);
}

void Behaviour::stop_all_sequences() {
  if (sequences_ == 0 || world_ == nullptr) return;
  Scheduler& s = world_->scheduler();
  // The whole list is let go first: a sequence started meanwhile (by a destructor in a frame,
  // say) starts a new one, and one that finishes late finds itself already unlinked.
  std::uint32_t slot = std::exchange(sequences_, 0);
  while (slot != 0) {
    const std::uint32_t next = s.detach(slot);
    auto* p = s.promise(slot);
    slot = next;
    if (p == nullptr || s.defer_destroy(p)) continue;
    Sequence::Handle::from_promise(*p).destroy();
  }
}

std::size_t Behaviour::running_sequences() const {
  std::size_t n = 0;
  for (std::uint32_t slot = sequences_; slot != 0; slot = world_->scheduler().next_linked(slot)) ++n;
  return n;
}

void Behaviour::sequence_finished(std::uint32_t slot) {
  if (world_ != nullptr) world_->scheduler().unlink(sequences_, slot);
}

}  // namespace bw
