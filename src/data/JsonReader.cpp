/*
 * Walks a JSON document by keys and indexes and hands the value found to a callback. _tempData is
 * the current position inside _data; operator[] moves it, and a finished request puts it back at
 * the root. Without data, the steps collect in _keys instead, and GetBoxed or Count closes that
 * path and moves it to _keyQueues. SetData stores the document and replays the waiting paths in
 * order, each from the root.
 */
#include "data/JsonReader.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"
#include "platform/text/Decimal.h"

namespace game {

using Json = nlohmann::ordered_json;
using platform::Debug;

namespace {

// A value's text form: a JSON text's own characters, anything else as JSON.
std::string TextOf(const Json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// The throw is caught in ConvertJsonValue, which turns it into a log entry and an empty any.
template <class T>
std::any Parse(const std::string& text) {
  std::optional<T> out = platform::ParseDecimal<T>(text);
  if (!out) throw std::invalid_argument("not a number");
  return *out;
}

}  // namespace

// Scalars are converted through their text, so both the number 12 and the string "12" give the
// integer 12. A null pointer counts as JSON null, which reads as "null" when text is asked for. An
// unlisted type falls through to the same error as a failed conversion.
std::any ConvertJsonValue(const std::type_info& type, const Json* value) {
  static const Json kNull;
  const Json& v = value ? *value : kNull;
  try {
    if (type == typeid(Json)) return v;
    // The two JSON types differ in how they store members, so the value is written out and parsed
    // again.
    if (type == typeid(nlohmann::json)) return nlohmann::json::parse(v.dump());
    std::string text = TextOf(v);
    if (type == typeid(std::string)) return text;
    if (type == typeid(int32_t)) return Parse<int32_t>(text);
    if (type == typeid(int64_t)) return Parse<int64_t>(text);
    if (type == typeid(float)) return Parse<float>(text);
    if (type == typeid(double)) return Parse<double>(text);
    if (type == typeid(bool)) {
      if (text == "true" || text == "True") return true;
      if (text == "false" || text == "False") return false;
      throw std::invalid_argument("not a boolean");
    }
  } catch (const std::exception&) {
  }
  Debug::LogError("当前类型转换出现问题，目标类型为：" + platform::ShortTypeName(type) +
                  "  data:" + v.dump());
  return {};
}

// A non-null _keys marks a path that has been started but not yet closed.
KeyQueue& JsonReader::Building() {
  if (!_keys) _keys = std::make_unique<KeyQueue>();
  return *_keys;
}

// A step that finds nothing is logged and leaves the position unchanged. An array of 3 elements
// accepts indexes 0 to 2; a text key needs an object.
void JsonReader::Move(const std::any& key) {
  if (!_tempData) return;
  const Json* next = nullptr;
  std::string shown;
  if (auto* s = std::any_cast<std::string>(&key)) {
    shown = *s;
    if (_tempData->is_object())
      if (auto it = _tempData->find(*s); it != _tempData->end()) next = &*it;
  } else if (auto* i = std::any_cast<int32_t>(&key)) {
    shown = std::to_string(*i);
    if (_tempData->is_array() && *i >= 0 && static_cast<size_t>(*i) < _tempData->size())
      next = &(*_tempData)[static_cast<size_t>(*i)];
  }
  if (next) {
    _tempData = next;
    return;
  }
  Debug::LogError("在数据中无法找到对应键值，数据：" + _tempData->dump() + "  键值：" + shown);
}

IReader& JsonReader::operator[](std::string_view key) {
  // A path begun before the data came must go on being recorded, because its earlier steps have
  // not been applied to the position yet.
  if (!_data || _keys)
    Building().EnqueueKey(std::string(key));
  else
    Move(std::string(key));
  return *this;
}

IReader& JsonReader::operator[](int32_t index) {
  if (!_data || _keys)
    Building().EnqueueKey(index);
  else
    Move(index);
  return *this;
}

int32_t JsonReader::CountHere() const {
  return _tempData && _tempData->is_array() ? static_cast<int32_t>(_tempData->size()) : 0;
}

void JsonReader::Queue(std::unique_ptr<KeyQueue> path) {
  _keyQueues.push_back(std::move(path));
  // Data may have arrived while the path was still open, in which case SetData did not run it and
  // it is answered now.
  if (_data) ExecuteKeysQueue();
}

void JsonReader::GetBoxed(const std::type_info& type,
                          std::function<void(const std::any&)> callback) {
  // Before the data has arrived even a request at the root waits for it, rather than being
  // answered with nothing.
  if (!_data && !_keys) Building();
  if (_keys) {
    // Moving the path out leaves _keys null, so the next request starts a new path.
    auto path = std::move(_keys);
    path->OnComplete([this, &type, callback](const Json& position) {
      std::any value = ConvertJsonValue(type, &position);
      // The position returns to the root before the callback runs, so that the callback can start
      // another request on this reader.
      ResetPosition();
      if (callback)
        callback(value);
      else
        Debug::LogWarning("当前回调方法为空，不返回数据");
    });
    Queue(std::move(path));
    return;
  }
  if (!callback) {
    Debug::LogWarning("当前回调方法为空，不返回数据");
    ResetPosition();
    return;
  }
  std::any value = ConvertJsonValue(type, _tempData);
  ResetPosition();
  callback(value);
}

void JsonReader::Count(std::function<void(int32_t)> callback) {
  if (!_data && !_keys) Building();
  if (_keys) {
    auto path = std::move(_keys);
    // Counting is queued as the last step, so it sees the position that the keys before it have
    // reached.
    path->EnqueueKey(std::function<void()>([this, callback] {
      if (callback) callback(CountHere());
    }));
    path->OnComplete([this](const Json&) { ResetPosition(); });
    Queue(std::move(path));
    return;
  }
  if (callback) callback(CountHere());
}

void JsonReader::SetData(const std::any& data) {
  const std::string* text = std::any_cast<std::string>(&data);
  std::string fromChars;
  if (!text) {
    if (auto* c = std::any_cast<const char*>(&data)) {
      fromChars = *c;
      text = &fromChars;
    }
  }
  if (!text) {
    Debug::LogError("当前传入数据类型错误，当前类只能解析json");
    return;
  }
  // With exceptions off, bad JSON comes back as a discarded value; the earlier data and the
  // waiting paths then stay as they were.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    Debug::LogError("当前传入数据类型错误，当前类只能解析json");
    return;
  }
  _data = std::move(parsed);
  // _tempData points into _data, so it must be set again after the document is replaced.
  ResetPosition();
  ExecuteKeysQueue();
}

void JsonReader::ExecuteKeysQueue() {
  if (!_data) return;
  // Paths closed by a completion that runs now are answered in this same pass.
  while (!_keyQueues.empty()) {
    // The path leaves the queue before it runs, so a nested call from a callback cannot run it
    // twice. For the steps 3 and "Name", the loop moves to element 3, then to its member, and
    // Complete passes that value on.
    auto path = std::move(_keyQueues.front());
    _keyQueues.pop_front();
    ResetPosition();
    while (auto key = path->Dequeue()) {
      const std::any& k = key->Get();
      if (k.type() == typeid(std::string) || k.type() == typeid(int32_t))
        Move(k);
      else if (auto* action = std::any_cast<std::function<void()>>(&k))
        (*action)();
      else
        Debug::LogError("当前键值类型错误");
    }
    path->Complete(*_tempData);
  }
}

std::vector<std::string> JsonReader::Keys() const {
  std::vector<std::string> out;
  if (_tempData && _tempData->is_object())
    for (auto& [k, v] : _tempData->items()) out.push_back(k);
  return out;
}

}  // namespace game
