// Bounds on the shape of outside JSON, checked on the text before it is parsed.
//   - Depth: the JSON library's parser copes with any depth, but writing, copying and comparing
//     a document recurse once per level, so a reply nested a few hundred thousand levels deep
//     would overflow the stack long after it was read.
//   - Members per object: objects that keep their member order look each new member up among
//     the earlier ones, so one object of 100,000 members (a 1 MiB reply) takes half a minute
//     to parse.
// No record of ours comes near either bound; arrays may be as long as they like.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

inline constexpr size_t kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonObjectMembers = 1024;

// What is wrong with the shape of `text` ("nested deeper than 64 levels", "an object of more
// than 1024 members"), or none. Linear and allocation-free; brackets and commas inside strings
// do not count. It does not check that the text is JSON.
const char* JsonShapeProblem(std::string_view text, size_t maxDepth = kMaxJsonDepth,
                             size_t maxMembers = kMaxJsonObjectMembers);

}  // namespace game
