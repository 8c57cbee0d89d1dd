#pragma once
// A string-keyed dictionary that walks its entries in the order the .NET
// class library's Dictionary does: insertion order, except that an entry added
// after a removal takes the most recently freed place. The stored car directory
// is written in this order, and the game's "last one met in the walk" rules
// depend on it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pursuit {

template <typename V>
class NetDictionary {
 public:
  using Entry = std::pair<std::string, V>;

  V* Find(const std::string& key) {
    for (auto& e : entries_) {
      if (e && e->first == key) return &e->second;
    }
    return nullptr;
  }
  const V* Find(const std::string& key) const {
    return const_cast<NetDictionary*>(this)->Find(key);
  }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }

  // Adds or replaces; a replaced entry keeps its place.
  V& Set(const std::string& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    if (!freeList_.empty()) {
      const size_t slot = freeList_.back();
      freeList_.pop_back();
      entries_[slot].emplace(key, std::move(value));
      ++count_;
      return entries_[slot]->second;
    }
    entries_.emplace_back(std::in_place, key, std::move(value));
    ++count_;
    return entries_.back()->second;
  }

  bool Remove(const std::string& key) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i] && entries_[i]->first == key) {
        entries_[i].reset();
        freeList_.push_back(i);
        --count_;
        return true;
      }
    }
    return false;
  }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void Clear() {
    entries_.clear();
    freeList_.clear();
    count_ = 0;
  }

  template <typename Fn>
  void ForEach(Fn&& fn) {
    for (auto& e : entries_) {
      if (e) fn(e->first, e->second);
    }
  }
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& e : entries_) {
      if (e) fn(e->first, e->second);
    }
  }

  friend bool operator==(const NetDictionary& a, const NetDictionary& b) {
    std::vector<const Entry*> ea, eb;
    for (const auto& e : a.entries_)
      if (e) ea.push_back(&*e);
    for (const auto& e : b.entries_)
      if (e) eb.push_back(&*e);
    if (ea.size() != eb.size()) return false;
    for (size_t i = 0; i < ea.size(); ++i) {
      if (*ea[i] != *eb[i]) return false;
    }
    return true;
  }

 private:
  std::vector<std::optional<Entry>> entries_;
  std::vector<size_t> freeList_;
  size_t count_ = 0;
};

}  // namespace pursuit
