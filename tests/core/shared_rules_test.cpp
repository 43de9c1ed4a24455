// The error box's full-stop rule.
#include <gtest/gtest.h>

#include "error_text.hpp"

namespace vialtra {
namespace {

// The cases fix the rule by the last character: after a letter or a digit a full stop is added,
// while ')', a quote or an existing '.' get none. An empty message stays empty, and a full stop
// inside the text does not count.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersBeyondTheFullStop) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"List index out of bounds (1)", "List index out of bounds (1)"},
      {"Cannot open file \"x.sem\". No such file", "Cannot open file \"x.sem\". No such file."},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"ends with a full stop.", "ends with a full stop."},
      {"ends with a quote'", "ends with a quote'"},
      {"ends with 7", "ends with 7."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(error_box_text(c.message), c.shown);
}

}  // namespace
}  // namespace vialtra
