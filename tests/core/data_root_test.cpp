/*
 * Runs find_data_root over pairs of command-line value and environment variable and compares the
 * folder it picks. The variable belongs to the whole process, so its earlier state is saved before
 * the table runs and restored after it.
 */
#include "platform/core/data_root.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(DataRoot, TheCommandLineThenTheEnvironmentThenTheCheckout) {
  struct Case {
    const char* name;
    const char* given;
    const char* env;  // nullptr: unset
    fs::path expected;
  };
  // No install lies beside a test executable, so the checkout's data comes last.
  const fs::path checkout = fs::path(BW_SOURCE_DIR) / "data";
  const Case cases[] = {
      {"--data wins", "/opt/given", "/opt/env", "/opt/given"},
      {"then BRIGHTWOOD_DATA", "", "/opt/env", "/opt/env"},
      {"an empty variable is no answer", "", "", checkout},
      {"then the checkout", "", nullptr, checkout},
  };
  const char* saved = std::getenv("BRIGHTWOOD_DATA");
  // Copies the text because setenv and unsetenv may invalidate getenv's pointer; from here on
  // saved only tells set from unset.
  const std::string keep = saved ? saved : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.env) {
      setenv("BRIGHTWOOD_DATA", c.env, 1);
    } else {
      unsetenv("BRIGHTWOOD_DATA");
    }
    EXPECT_EQ(find_data_root(c.given), c.expected);
  }
  if (saved) {
    setenv("BRIGHTWOOD_DATA", keep.c_str(), 1);
  } else {
    unsetenv("BRIGHTWOOD_DATA");
  }
}

}  // namespace
}  // namespace bw
