// The game's protocol as the tests see it: the envelope every successful reply comes in, and
// what a request recorded by the scripted transport carried (a header, the decrypted body).
#pragma once

#include <string>

#include "data/EncryptionTools.h"
#include "platform/http/ScriptedTransport.h"

namespace testing_support {

// A successful reply carrying `data` (a JSON text).
inline std::string Envelope(const std::string& data) {
  return R"({"code":"0","msg":"","data":)" + data + "}";
}

// The value of a recorded request's header, or "" when it has none of that name.
inline std::string Header(const platform::ScriptedTransport::RecordedRequest& r,
                          const std::string& name) {
  for (auto& h : r.headers)
    if (h.name == name) return h.value;
  return {};
}

// The JSON text a recorded request carried, decrypted with its own "key" header ("" when it
// sent no body).
inline std::string BodyJson(const platform::ScriptedTransport::RecordedRequest& r) {
  for (auto& f : r.form)
    if (f.name == "body")
      return game::EncryptionTools::Inst()->DESDnScript(f.value, Header(r, "key"));
  return {};
}

}  // namespace testing_support
