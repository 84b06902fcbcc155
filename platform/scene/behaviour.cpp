#include "platform/scene/behaviour.hpp"

#include <algorithm>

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
  sequences_.push_back(p.slot);
  w->scheduler().run_step(h, &p);
}

void Behaviour::stop_all_sequences() {
  if (sequences_.empty()) return;
  World* w = world();
  std::vector<std::uint32_t> slots;
  slots.swap(sequences_);
  for (std::uint32_t slot : slots) {
    if (w == nullptr) break;
    auto* p = w->scheduler().promise(slot);
    if (p == nullptr || w->scheduler().defer_destroy(p)) continue;
    Sequence::Handle::from_promise(*p).destroy();
  }
}

void Behaviour::sequence_finished(std::uint32_t slot) {
  auto it = std::find(sequences_.begin(), sequences_.end(), slot);
  if (it != sequences_.end()) sequences_.erase(it);
}

}  // namespace bw
