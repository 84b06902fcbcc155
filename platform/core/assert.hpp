#pragma once
// Contract checks for what callers promise (a Ref dereferenced unchecked is alive, a scheduler
// slot is one it handed out). On in Debug and sanitizer builds, where a broken promise stops the
// program at once naming the check; compiled out of release builds, where they cost nothing.
#if !defined(NDEBUG) || defined(BW_ASSERTS)
#define BW_ASSERT(cond, msg) ((cond) ? static_cast<void>(0) : ::bw::assert_failed(#cond, msg, __FILE__, __LINE__))
#else
#define BW_ASSERT(cond, msg) static_cast<void>(0)
#endif

namespace bw {

// Writes "file:line: check failed: cond (msg)" to stderr and aborts.
[[noreturn]] void assert_failed(const char* cond, const char* msg, const char* file, int line);

}  // namespace bw
