// What every fuzz target shares: the libFuzzer entry point each one defines, and the check that
// stops a run at the first broken promise (a crash the fuzzer and the replay both report).
//
// A target builds two ways: with clang's libFuzzer (`make fuzz`, which brings its own main),
// and as a plain program (ReplayMain.cpp) that feeds it every file of its seed corpus, so
// `make test` runs the same checks without clang.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Ends the run when a promise of the code under test does not hold.
[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}
inline void Check(bool holds, std::string_view what) {
  if (!holds) Broken(what);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
