// A map from text to a value that keeps its entries in insertion order. Server replies are
// read in the members' own order because the game walks some maps that way (the growth times
// of the game configuration make the breeding list, the daily-reward amounts fill the tiers
// one after the other). Maps here hold a handful of entries, so lookup is a linear scan.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

template <class V>
class TextMap {
 public:
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  TextMap() = default;
  TextMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  // The value under key, or none.
  V* Find(std::string_view key) {
    for (auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  const V* Find(std::string_view key) const { return const_cast<TextMap*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // The value under key; throws std::out_of_range when there is none.
  const V& At(std::string_view key) const {
    if (const V* value = Find(key)) return *value;
    throw std::out_of_range("no entry \"" + std::string(key) + "\"");
  }

  // The value under key, appended with its default when missing.
  V& operator[](std::string_view key) {
    if (V* value = Find(key)) return *value;
    return entries_.emplace_back(std::string(key), V{}).second;
  }

  // Replaces the value in place when the key exists, else appends the entry.
  void Set(std::string_view key, V value) { (*this)[key] = std::move(value); }

  // Removes the entry; false when there was none.
  bool Erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    return false;
  }

  bool operator==(const TextMap&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace game
