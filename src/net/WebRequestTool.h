// Plain requests without the game server's headers or encryption, for outside services: a
// GET of a text, a GET or a form POST whose reply is a "name=value&name=value" text. Each
// runs on the frame-hook runtime object and gives up after 15 seconds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/records/TextMap.h"
#include "platform/engine/Routine.h"

namespace game {

class WebRequestTool {
 public:
  // The error text is empty when the request succeeded; the text is what arrived either way.
  using TextCallBack = std::function<void(const std::string& error, const std::string& text)>;
  using PairsCallBack =
      std::function<void(const std::string& error, const TextMap<std::string>& pairs)>;

  static void Get(std::string url, TextCallBack callBack);
  static void Get(std::string url, PairsCallBack callBack);
  // Posts every entry as a form field, in order.
  static void Post(std::string url, const TextMap<std::string>& fields, PairsCallBack callBack);

  // "a=1&b=2" as pairs. Each piece is cut at its first "=", so a value keeps any "=" of its
  // own. A piece without "=" (or a name given twice) stops the splitting: that is logged and
  // the pairs found so far are given. The empty text gives no pairs.
  static TextMap<std::string> SplitPairs(std::string_view text);

 private:
  static platform::Routine Run(std::string url, bool post, TextMap<std::string> fields,
                               TextCallBack done);
};

}  // namespace game
