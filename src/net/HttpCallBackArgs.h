// The answer a request callback receives: the reply text, its "data" member, the business
// error state and the raw bytes, with readers into the reply records.
//
// A callback must not keep the arguments past its own return: the request routine reuses one
// wrapper for every request it serves and clears `Data` right after the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/RecordJson.h"
#include "net/Sprite.h"

namespace game {

class HttpCallBackArgs {
 public:
  // The server's message of a business error, trimmed; "返回无误" for code "0".
  std::string HasDataErrorMsg;
  // The reply's "code".
  std::string dataCode;
  bool HasDataError = false;
  // The request failed at transport level after every re-send (callbacks never see it set:
  // failed requests are not called back).
  bool HasError = false;
  // The whole reply text; after a final transport failure the error text.
  std::string Value;
  // The reply's "data" member written back as JSON text; empty when there is none.
  std::string ValueFirst;
  // The raw reply bytes.
  std::vector<uint8_t> Data;

  // The whole reply read as T; none for an empty text or one T cannot be read from (logged).
  template <class T>
  std::optional<T> Json2T() const {
    return Noted(ReadRecord<T>(Value));
  }
  // The "data" member read as T; none when the reply has no "data" member.
  template <class T>
  std::optional<T> Json2TFirst() const {
    return Noted(ReadRecord<T>(ValueFirst));
  }
  // Whether a record asked for with Json2T or Json2TFirst could not be read from the reply
  // (no "data", or a member of the wrong type): the request routine then treats the reply
  // as a failed one, since the callback could not act on it.
  bool ReplyUnreadable() const { return unreadable_; }

  // Decodes PNG bytes into a texture made at width × height and resized to the image, and
  // gives a sprite over the whole of it with its pivot at the lower left corner. None (and a
  // logged error) for bytes that are not an image.
  static std::optional<Sprite> GetSprite(std::string_view bytes, int width, int height);

  // Back to the state of a new wrapper.
  void Clear();

  template <class T>
  static std::optional<T> ReadRecord(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
      return ParseRecord<T>(text);
    } catch (const RecordError& e) {
      LogUnreadable(e);
      return std::nullopt;
    }
  }

 private:
  template <class T>
  std::optional<T> Noted(std::optional<T> record) const {
    if (!record) unreadable_ = true;
    return record;
  }
  static void LogUnreadable(const RecordError& e);

  mutable bool unreadable_ = false;
};

using HttpSendDataCallBack = std::function<void(const HttpCallBackArgs&)>;

}  // namespace game
