// Reads the table key from the client settings file.
#include "TableKey.h"

#include <nlohmann/json.hpp>

#include "TableCodec.h"
#include "TableError.h"
#include "TextFile.h"
#include "platform/crypto/Des.h"

namespace tables {

// Runs CheckJson before parsing, so a syntax error is reported as a TableError with its line and
// column.
std::string ReadTableKey(const std::string& settingsFile) {
  std::string text = ReadWholeFile(settingsFile);
  CheckJson(text, settingsFile);
  nlohmann::json settings = nlohmann::json::parse(text);
  // A root that isn't an object takes end() and so gets the same error as a missing member.
  auto key = settings.is_object() ? settings.find("tableKey") : settings.end();
  if (key == settings.end() || !key->is_string())
    throw TableError(settingsFile + ": no \"tableKey\" text");
  std::string value = key->get<std::string>();
  // size() counts UTF-8 bytes: seven ASCII letters plus "é" make 9 and are refused.
  if (value.size() != platform::crypto::kDesKeySize)
    throw TableError(settingsFile + ": \"tableKey\" must be 8 characters (a DES key), not " +
                     std::to_string(value.size()));
  return value;
}

}  // namespace tables
