/*
 * Builds dictionaries and lists as plain objects in a Document, and turns such objects back into
 * views of entries plus shape. The shape holds the counters and sizes that the elements alone do
 * not determine, so a view's shape can be passed back when the collection is written again. Where
 * a shape field is unset, the builders compute the value that one Add per element would have left.
 * Parts are added before the object that refers to them, since a Ref exists only once its object
 * is in the Document.
 */
#include "progress/nrbf/collections.h"

#include "progress/nrbf/member_access.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace pursuit::nrbf {
namespace {

constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer";
constexpr std::string_view kList = "System.Collections.Generic.List";

// The bucket counts the runtime's hash tables grow through.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,
    89,      107,     131,     163,     197,     239,     293,     353,     431,     521,
    631,     761,     919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,
    4049,    4861,    5839,    7013,    8419,    10103,   12143,   14591,   17519,   21023,
    25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,   108631,  130363,
    156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559,
    5999471, 7199369};

// Trial division in 64 bits, because d * d can pass INT32_MAX when n is close to it.
bool IsPrime(int64_t n) {
  if ((n & 1) == 0) return n == 2;
  for (int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

int32_t GetPrime(int32_t min) {
  // Returns the first entry that is large enough, so the table must stay in ascending order.
  for (int32_t p : kPrimes) {
    if (p >= min) return p;
  }
  // Past the table, tries odd numbers only and also passes over primes where i - 1 is a multiple
  // of 101. If none is found below INT32_MAX, min itself is returned.
  for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
    if (IsPrime(i) && (i - 1) % 101 != 0) return static_cast<int32_t>(i);
  }
  return min;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Replays the growth: k is the number of entries present before each Add, and the table grows only
// when k has filled it. The first Add gives GetPrime(0) = 3, the fourth GetPrime(6) = 7 and the
// eighth GetPrime(14) = 17, so a count of 4 yields 7.
int32_t DictionaryHashSizeAfterAdds(int32_t count) {
  int32_t size = 0;
  for (int32_t k = 0; k < count; ++k) {
    if (size == 0) size = GetPrime(0);
    else if (k == size) size = GetPrime(2 * k);
  }
  return size;
}

// Starts at 4 and doubles, so 5 items give 8, while an empty list keeps capacity 0.
int32_t ListCapacityAfterAdds(int32_t count) {
  int32_t capacity = 0;
  while (capacity < count) capacity = capacity == 0 ? 4 : capacity * 2;
  return capacity;
}

// An empty library marks a core type. Strings have a member kind of their own and must not be
// described as a system class.
MemberType FieldType(const TypeName& type) {
  if (type.library.empty()) {
    return type.name == "System.String" ? MemberType::String() : MemberType::SystemClass(type.name);
  }
  return MemberType::Class(type.name, type.library);
}

std::string StringDictionaryName(const TypeName& valueType) {
  return GenericName(kDictionary, {CoreType("System.String"), valueType});
}

Ref AddStringDictionary(Document& doc, const TypeName& valueType,
                        std::span<const std::pair<Ref, Value>> entries, DictionaryShape shape) {
  const int32_t count = static_cast<int32_t>(entries.size());
  const std::string pairName = GenericName(kKeyValuePair, {CoreType("System.String"), valueType});
  const std::string comparerName = GenericName(kComparer, {CoreType("System.String")});
  // A table without buckets holds nothing: the runtime would drop the entries.
  int32_t hashSize = shape.hashSize.value_or(DictionaryHashSizeAfterAdds(count));
  // A stored size of zero or less is kept only for an empty dictionary.
  if (hashSize <= 0 && count > 0) hashSize = DictionaryHashSizeAfterAdds(count);

  ClassObject comparer;
  comparer.name = comparerName;
  const Ref comparerRef = doc.Add(std::move(comparer));

  ClassObject dict;
  dict.name = StringDictionaryName(valueType);
  dict.Add("Version", MemberType::Of(PrimitiveType::Int32),
           Primitive::Int32(shape.version.value_or(count)));
  dict.Add("Comparer", MemberType::SystemClass(comparerName), comparerRef);
  dict.Add("HashSize", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(hashSize));
  // The member is left out altogether when there are no buckets. An empty dictionary with a stored
  // positive size still gets it, as an array of length 0.
  if (hashSize > 0) {
    ArrayObject pairs;
    pairs.lengths = {count};
    pairs.element = MemberType::SystemClass(pairName);
    pairs.elements.reserve(entries.size());
    const MemberType valueField = FieldType(valueType);
    for (const auto& [key, value] : entries) {
      ClassObject pair;
      pair.name = pairName;
      // Marks the pair as a struct, which is written inside the array rather than referenced,
      // although here it is held through a Ref like other objects.
      pair.valueType = true;
      pair.Reserve(2);
      pair.Add("key", MemberType::String(), key);
      pair.Add("value", valueField, value);
      pairs.elements.push_back(doc.Add(std::move(pair)));
    }
    dict.Add("KeyValuePairs", MemberType::SystemClass(pairName + "[]"), doc.Add(std::move(pairs)));
  }
  return doc.Add(std::move(dict));
}

std::string ListName(const TypeName& elementType) { return GenericName(kList, {elementType}); }

Ref AddList(Document& doc, const TypeName& elementType, std::span<const Value> items,
            ListShape shape) {
  const int32_t count = static_cast<int32_t>(items.size());
  // The capacity never drops below the item count, so the resize below can only pad and never cuts
  // items off. Five items without a stored capacity give 8 slots, the last three Null; a stored
  // capacity of 2 with three items becomes 3.
  const int32_t capacity = std::max(count, shape.capacity.value_or(ListCapacityAfterAdds(count)));
  ArrayObject array;
  array.lengths = {capacity};
  array.element = FieldType(elementType);
  array.elements.assign(items.begin(), items.end());
  array.elements.resize(size_t(capacity), Null{});

  // The array's own member type follows from its element kind: strings have a dedicated array
  // kind, and only user classes carry a library name.
  MemberType itemsType;
  if (array.element.kind == BinaryType::String) itemsType = MemberType::StringArray();
  else if (array.element.kind == BinaryType::Class) itemsType = MemberType::Class(elementType.name + "[]", elementType.library);
  else itemsType = MemberType::SystemClass(elementType.name + "[]");

  ClassObject list;
  list.name = ListName(elementType);
  list.Add("_items", itemsType, doc.Add(std::move(array)));
  list.Add("_size", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(count));
  list.Add("_version", MemberType::Of(PrimitiveType::Int32),
           Primitive::Int32(shape.version.value_or(count)));
  return doc.Add(std::move(list));
}

Result<DictionaryView> ReadDictionary(const Document& doc, Ref dictionary) {
  const ClassObject* c = doc.ClassAt(dictionary);
  // The prefix includes the arity and opening bracket, so the type arguments may be anything, but
  // a longer class name starting the same way is refused.
  if (!c || !StartsWith(c->name, std::string(kDictionary) + "`2[")) {
    return Fail(fmt::format("expected a dictionary, found {}", c ? c->name : "no class object"));
  }
  DictionaryView view;
  // Absent counters read as 0, but a counter of the wrong kind is an error. All three results are
  // checked before any is dereferenced.
  auto version = Int32Member(*c, "Version", 0);
  auto hashSize = Int32Member(*c, "HashSize", 0);
  auto pairs = ObjectMember(*c, "KeyValuePairs");
  if (!version) return Fail(version.error());
  if (!hashSize) return Fail(hashSize.error());
  if (!pairs) return Fail(pairs.error());
  view.shape = {*version, *hashSize};
  // An absent or null array means an empty dictionary; the counters just read are still returned.
  if (!*pairs) return view;
  const ArrayObject* a = doc.ArrayAt(**pairs);
  if (!a || a->lengths.size() != 1) return Fail("the dictionary's KeyValuePairs is not a one-dimensional array");
  for (size_t i = 0; i < a->elements.size(); ++i) {
    const auto* r = std::get_if<Ref>(&a->elements[i]);
    const ClassObject* pair = r ? doc.ClassAt(*r) : nullptr;
    // Members are found by name, so their order within the pair does not matter. The key and value
    // are passed on without checking what kind they are.
    const int key = pair ? pair->Find("key") : -1;
    const int value = pair ? pair->Find("value") : -1;
    if (key < 0 || value < 0) return Fail(fmt::format("dictionary entry {} is not a key/value pair", i));
    view.entries.emplace_back(pair->values[size_t(key)], pair->values[size_t(value)]);
  }
  // Entries in a table that claims no buckets: keep them, and the bucket count they will
  // be written with.
  if (*hashSize <= 0 && !view.entries.empty()) {
    // For example, four entries stored with a HashSize of 0 come back with 7.
    view.shape.hashSize = DictionaryHashSizeAfterAdds(static_cast<int32_t>(view.entries.size()));
  }
  return view;
}

Result<ListView> ReadList(const Document& doc, Ref list) {
  const ClassObject* c = doc.ClassAt(list);
  if (!c || !StartsWith(c->name, std::string(kList) + "`1[")) {
    return Fail(fmt::format("expected a list, found {}", c ? c->name : "no class object"));
  }
  auto size = Int32Member(*c, "_size", 0);
  auto version = Int32Member(*c, "_version", 0);
  auto items = ObjectMember(*c, "_items");
  if (!size) return Fail(size.error());
  if (!version) return Fail(version.error());
  if (!items) return Fail(items.error());
  ListView view;
  view.shape.version = *version;
  // A missing or null _items counts as capacity 0, which the check below accepts only together
  // with a _size of 0.
  const ArrayObject* a = *items ? doc.ArrayAt(**items) : nullptr;
  if (*items && (!a || a->lengths.size() != 1)) return Fail("the list's _items is not a one-dimensional array");
  const size_t capacity = a ? a->elements.size() : 0;
  // The sign is tested first, since a negative size cast to size_t would turn into a huge number.
  if (*size < 0 || size_t(*size) > capacity) {
    return Fail(fmt::format("the list claims {} items but holds room for {}", *size, capacity));
  }
  // Keeps the full backing length, so spare slots can be recreated by AddList; their contents are
  // dropped, as only the first _size elements are copied.
  view.shape.capacity = static_cast<int32_t>(capacity);
  if (a) view.items.assign(a->elements.begin(), a->elements.begin() + *size);
  return view;
}

}  // namespace pursuit::nrbf
