#pragma once
// The standard generic collections, written member for member as the .NET class
// library serialises them, and read back from any build's layout.
//
//   Dictionary`2: Version (int), Comparer (the key comparer object), HashSize (int, the
//     bucket count) and, once the table has buckets, KeyValuePairs: an array of
//     KeyValuePair`2 structs with members key and value, in entry order.
//   List`1: _items (the backing array, its length the capacity, unused slots null),
//     _size (int) and _version (int).
#include "progress/nrbf/document.h"
#include "progress/nrbf/result.h"
#include "progress/nrbf/type_names.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace pursuit::nrbf {

// How a collection looked inside the runtime, as read from a stream. Unset: as built by
// one Add per element on a new, default-sized collection (what the game does), which
// fixes the counters below. Any stored value is kept, negative ones included.
struct DictionaryShape {
  std::optional<int32_t> version;
  std::optional<int32_t> hashSize;
  bool operator==(const DictionaryShape&) const = default;
};
struct ListShape {
  std::optional<int32_t> capacity;
  std::optional<int32_t> version;
  bool operator==(const ListShape&) const = default;
};

// The bucket count after `count` Adds to a new dictionary (0 when nothing was added).
int32_t DictionaryHashSizeAfterAdds(int32_t count);
// The backing array length after `count` Adds to a new list.
int32_t ListCapacityAfterAdds(int32_t count);

// The member type a field of `type` has: String, a core class, or a user class.
MemberType FieldType(const TypeName& type);

// A Dictionary<string, V>. Keys must be Refs to strings; values are Refs of V or Null.
Ref AddStringDictionary(Document& doc, const TypeName& valueType,
                        std::span<const std::pair<Ref, Value>> entries, DictionaryShape shape = {});
std::string StringDictionaryName(const TypeName& valueType);

// A List<T> of class objects or strings.
Ref AddList(Document& doc, const TypeName& elementType, std::span<const Value> items,
            ListShape shape = {});
std::string ListName(const TypeName& elementType);

struct DictionaryView {
  std::vector<std::pair<Value, Value>> entries;
  DictionaryShape shape;
};
struct ListView {
  std::vector<Value> items;
  ListShape shape;
};

// Accept any comparer and any assembly versions in the type names; check the structure.
Result<DictionaryView> ReadDictionary(const Document& doc, Ref dictionary);
Result<ListView> ReadList(const Document& doc, Ref list);

}  // namespace pursuit::nrbf
