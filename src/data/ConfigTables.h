// Loading an encrypted configuration table: the text resource, decrypted with the table key,
// read into its root record. Any failure (missing resource, bad hex, wrong key, bad JSON, a
// member of the wrong type) throws TableError naming the table, for the loading step that
// asked for it to report.
#pragma once

#include <stdexcept>
#include <string>

#include "data/EncryptionTools.h"
#include "data/records/RecordJson.h"
#include "platform/engine/Resources.h"

namespace game {

class TableError : public std::runtime_error {
 public:
  TableError(const std::string& path, const std::string& why)
      : std::runtime_error("table " + path + ": " + why) {}
};

// The decrypted JSON text of a table resource.
std::string ReadTableText(const std::string& path);

template <class T>
T LoadTable(const std::string& path) {
  std::string json = ReadTableText(path);
  try {
    return ParseRecord<T>(json);
  } catch (const std::exception& e) {
    throw TableError(path, e.what());
  }
}

}  // namespace game
