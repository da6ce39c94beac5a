// A bound on how deeply outside JSON may nest. The JSON library's parser copes with any depth,
// but writing, copying and comparing a document recurse once per level, so a reply nested a
// few hundred thousand levels deep would overflow the stack long after it was read. Texts are
// measured before they are parsed; no record of ours nests anywhere near the limit.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

inline constexpr size_t kMaxJsonDepth = 64;

// Whether the arrays and objects of `text` nest deeper than `limit` (brackets inside strings do
// not count). Linear and allocation-free; meant for text that has not been parsed yet, so it
// does not check that the text is JSON.
bool JsonNestsDeeperThan(std::string_view text, size_t limit = kMaxJsonDepth);

}  // namespace game
