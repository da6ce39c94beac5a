// The table key, read from the client settings file (member "tableKey"): the build and the
// game share that one place, so the key is written nowhere else.
#pragma once

#include <string>

namespace tables {

// Throws TableError naming the file when it cannot be read, is not JSON, or has no
// "tableKey" text of exactly 8 characters (a DES key).
std::string ReadTableKey(const std::string& settingsFile);

}  // namespace tables
