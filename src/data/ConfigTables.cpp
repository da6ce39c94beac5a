/*
 * Loads a table's hex text and decrypts it, turning a missing resource or a failed decryption into
 * a TableError that names the path.
 */
#include "data/ConfigTables.h"

#include "state/Global.h"

namespace game {

std::string ReadTableText(const std::string& path) {
  auto* asset = platform::Resources::Load<platform::TextAsset>(path);
  if (!asset) throw TableError(path, "the resource is missing");
  // Line ends are not hex digits, so they go before decoding.
  std::string hex = asset->text();
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
  try {
    return EncryptionTools::Inst()->DESDnScript(hex, Global::Inst()->KEY);
  } catch (const std::exception& e) {
    throw TableError(path, e.what());
  }
}

}  // namespace game
