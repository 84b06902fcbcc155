#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bw {

class Behaviour;
class Scheduler;

// A sequence is a coroutine owned by the behaviour that starts it. It runs at once up to its
// first wait, then resumes from the world's scheduler. Destroying the owner, deactivating its
// object or Behaviour::stop_all_sequences() destroys the coroutine frame.
class Sequence {
 public:
  struct promise_type {
    Behaviour* owner = nullptr;
    std::uint32_t slot = 0;                // scheduler slot while alive
    std::coroutine_handle<> continuation;  // parent when awaited from another sequence
    promise_type* top = this;              // the top-level sequence this one runs inside

    promise_type();
    ~promise_type();
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence from another one runs it as a nested step of the parent.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}
  };
  NestedAwaiter operator co_await() & noexcept { return {handle_}; }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Scaled waits stall while the game is paused; real-time waits do not.
struct WaitSeconds {
  double seconds;
  bool real_time = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds wait_real(double seconds) { return {seconds, true}; }
inline WaitSeconds next_frame() { return {0.0, false}; }
inline WaitPhysicsStep next_physics_step() { return {}; }

}  // namespace bw
