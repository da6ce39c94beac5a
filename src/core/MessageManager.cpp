/*
 * Routes messages to listeners through three separate maps, one per key type, so an integer key
 * never reaches a listener registered under a string or an EventMsgID. The map templates hold the
 * logic, the MessageSystem overloads choose the map, and MessageManager forwards to the
 * MessageSystem it owns. Only registration creates an entry: removing, dispatching and finding
 * leave an unknown key unknown. The first part words the log line for an argument that could not
 * be read.
 */
#include "core/MessageManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Log.h"

namespace game {

// ---- Arguments --------------------------------------------------------------------------------

namespace {

std::string Demangled(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free has to release it. If it fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : info.name();
  // The one name everybody meets; the full one is three lines long.
  const std::string longString =
      "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
  // Repeats because a type such as a map from string to string contains the long form twice. It
  // ends because the replacement does not contain the text searched for.
  for (size_t at; (at = text.find(longString)) != std::string::npos;)
    text.replace(at, longString.size(), "std::string");
  return text;
}

}  // namespace

namespace detail {

void ReportArgMismatch(size_t index, size_t count, const std::type_info& wanted,
                       const std::type_info* held) {
  std::string line = "MsgArgs[" + std::to_string(index) + "]: wanted " + Demangled(wanted);
  // A null `held` means the index is past the end, while typeid(void) is what an empty std::any
  // reports. ArgAs<bool>(args, 2) on one element logs "MsgArgs[2]: wanted bool, but the array has
  // 1 element(s)".
  if (!held)
    line += ", but the array has " + std::to_string(count) + " element(s)";
  else if (*held == typeid(void))
    line += ", holds nothing";
  else
    line += ", holds " + Demangled(*held);
  platform::Debug::LogError(line);
}

}  // namespace detail

// ---- MessageSystem ----------------------------------------------------------------------------

namespace {

template <class Map, class Key>
MsgActionMgr& Entry(Map& map, const Key& key) {
  // Looking up first means a std::string is built from the view only for a new key. The returned
  // reference survives later insertions, even a rehash, because nodes do not move.
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(typename Map::key_type(key), MsgActionMgr{}).first;
  return it->second;
}

template <class Map, class Key>
void Remove(Map& map, const Key& key, const MsgCallback& callback) {
  // The entry stays even when its last listener goes, since a listener may remove itself while
  // Dispatch is still using that entry.
  if (auto it = map.find(key); it != map.end()) it->second.Remove(callback);
}

template <class Map, class Key>
void Dispatch(const Map& map, const Key& key, const MsgArgs& args) {
  // The entry stays where it is while its listeners run: the maps are node-based and entries
  // are never erased, and the call order being run is a snapshot.
  if (auto it = map.find(key); it != map.end() && !it->second.Empty()) it->second.Invoke(args);
}

template <class Map, class Key>
const MsgActionMgr* FindIn(const Map& map, const Key& key) {
  auto it = map.find(key);
  // The pointer stays valid as long as the map does, and may lead to an entry with no listeners
  // left.
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void MessageSystem::AddListener(int32_t key, const MsgCallback& callback) {
  Entry(_intReceivers, key).Add(callback);
}
void MessageSystem::RemoveListener(int32_t key, const MsgCallback& callback) {
  Remove(_intReceivers, key, callback);
}
void MessageSystem::DispatchMsg(int32_t key, const MsgArgs& args) {
  Dispatch(_intReceivers, key, args);
}

void MessageSystem::AddListener(std::string_view key, const MsgCallback& callback) {
  Entry(_stringReceivers, key).Add(callback);
}
void MessageSystem::RemoveListener(std::string_view key, const MsgCallback& callback) {
  Remove(_stringReceivers, key, callback);
}
void MessageSystem::DispatchMsg(std::string_view key, const MsgArgs& args) {
  Dispatch(_stringReceivers, key, args);
}

void MessageSystem::AddListener(EventMsgID key, const MsgCallback& callback) {
  Entry(_enumReceivers, key).Add(callback);
}
void MessageSystem::RemoveListener(EventMsgID key, const MsgCallback& callback) {
  Remove(_enumReceivers, key, callback);
}
void MessageSystem::DispatchMsg(EventMsgID key, const MsgArgs& args) {
  Dispatch(_enumReceivers, key, args);
}

const MsgActionMgr* MessageSystem::Find(int32_t key) const {
  return FindIn(_intReceivers, key);
}
const MsgActionMgr* MessageSystem::Find(std::string_view key) const {
  return FindIn(_stringReceivers, key);
}
const MsgActionMgr* MessageSystem::Find(EventMsgID key) const {
  return FindIn(_enumReceivers, key);
}

// ---- MessageManager ---------------------------------------------------------------------------

void MessageManager::AddListener(EventMsgID key, const MsgCallback& callback) {
  // IMessageSystem has no EventMsgID channel, so code holding only that interface cannot reach
  // these three overloads.
  _msgSystem.AddListener(key, callback);
}
void MessageManager::RemoveListener(EventMsgID key, const MsgCallback& callback) {
  _msgSystem.RemoveListener(key, callback);
}
void MessageManager::DispatchMsg(EventMsgID key, const MsgArgs& args) {
  _msgSystem.DispatchMsg(key, args);
}

void MessageManager::AddListener(int32_t key, const MsgCallback& callback) {
  _msgSystem.AddListener(key, callback);
}
void MessageManager::RemoveListener(int32_t key, const MsgCallback& callback) {
  _msgSystem.RemoveListener(key, callback);
}
void MessageManager::DispatchMsg(int32_t key, const MsgArgs& args) {
  _msgSystem.DispatchMsg(key, args);
}

void MessageManager::AddListener(std::string_view key, const MsgCallback& callback) {
  _msgSystem.AddListener(key, callback);
}
void MessageManager::RemoveListener(std::string_view key, const MsgCallback& callback) {
  _msgSystem.RemoveListener(key, callback);
}
void MessageManager::DispatchMsg(std::string_view key, const MsgArgs& args) {
  _msgSystem.DispatchMsg(key, args);
}

}  // namespace game
