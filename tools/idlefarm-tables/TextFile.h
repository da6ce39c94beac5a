// Whole-file reads and writes for the table tool.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tables {

// The file's bytes, unchanged. Throws TableError naming the file when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

// Writes bytes to a temporary file beside the target and renames it into place, creating the
// parent folders first. A failed run therefore never leaves a half-written table that a build
// would take as up to date. Throws TableError naming the file.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tables
