// The message of the error a call raises, so that a test pins it whole.
#pragma once

#include <string>
#include <utility>

namespace vialtra::testing {

/// Runs `call` and returns the message of the `Error` it raises, or "(no error)" when it raises
/// none; an error of another type goes through and fails the test.
template <typename Error, typename Call>
std::string error_message(Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace vialtra::testing
