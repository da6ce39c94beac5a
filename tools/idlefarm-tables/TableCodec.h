// The table resource format: one line of uppercase hex digits (no line break) holding the
// DES-CBC/PKCS#7 ciphertext of the table's UTF-8 JSON text, key = IV = the table key.
#pragma once

#include <string>
#include <string_view>

namespace tables {

// Throws TableError "<file>:<line>:<column>: not valid JSON: <reason>" unless text is exactly
// one JSON document (no comments, nothing after it).
void CheckJson(std::string_view text, const std::string& file);

// The resource text for a table source. The JSON text is encrypted as it stands, byte for
// byte, so decrypting a table gives back the designer's file.
std::string EncryptTable(std::string_view jsonText, std::string_view key);

// The inverse: the JSON text of a resource. Trailing whitespace (an editor's final line
// break) is ignored. Throws TableError naming the file when the text is not hex, does not
// decrypt with the key, or does not decrypt to JSON.
std::string DecryptTable(std::string_view resource, std::string_view key, const std::string& file);

}  // namespace tables
