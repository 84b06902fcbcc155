/*
 * Flushes the message before aborting, because abort does not promise to write out buffered
 * output.
 */
#include "platform/core/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace bw {

void assert_failed(const char* cond, const char* msg, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, cond, msg);
  std::fflush(stderr);
  std::abort();
}

}  // namespace bw
