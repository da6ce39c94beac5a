// The asynchronous configuration reader: it takes navigation requests ("element 3, member
// Name, as text") before its file has arrived, records each as a key path, and answers them in
// order once the text comes (`SetData`). With the data present, requests are answered at once.
#pragma once

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/IReader.h"
#include "core/KeyQueue.h"

namespace game {

class JsonReader final : public IReader {
 public:
  IReader& operator[](std::string_view key) override;
  IReader& operator[](int32_t index) override;
  void Count(std::function<void(int32_t)> callback) override;
  void SetData(const std::any& data) override;
  std::vector<std::string> Keys() const override;
  bool HasData() const { return _data.has_value(); }
  size_t PendingPaths() const { return _keyQueues.size(); }

 protected:
  void GetBoxed(const std::type_info& type, std::function<void(const std::any&)> callback) override;

 private:
  using Json = nlohmann::ordered_json;
  KeyQueue& Building();
  void Queue(std::unique_ptr<KeyQueue> path);
  void ExecuteKeysQueue();
  void Move(const std::any& key);
  void ResetPosition() { _tempData = _data ? &*_data : nullptr; }
  int32_t CountHere() const;

  std::optional<Json> _data;
  const Json* _tempData = nullptr;
  std::unique_ptr<KeyQueue> _keys;
  std::deque<std::unique_ptr<KeyQueue>> _keyQueues;
};

// Converts a JSON value to the type named by `type` (text, whole numbers, floats, bool, or the
// JSON value itself); an empty any after logging when it cannot.
std::any ConvertJsonValue(const std::type_info& type, const nlohmann::ordered_json* value);

}  // namespace game
