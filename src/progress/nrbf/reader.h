#pragma once
// Reads a .NET binary stream into a Document. Takes whatever layout a BinaryFormatter
// wrote: ids in any order, references to objects that come later, structs in place
// with negative or positive ids, class metadata repeated through ClassWithId, nulls
// one by one or folded, any library names. Refuses, with the offset and the reason,
// anything truncated or inconsistent; every length and count is checked against the
// bytes left before anything is allocated for it.
#include "progress/nrbf/document.h"
#include "progress/nrbf/result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pursuit::nrbf {

struct ReadLimits {
  // Array elements in the whole stream. Folded null runs cost a few bytes for any
  // number of elements, so the bytes alone cannot bound them.
  size_t maxElements = size_t(1) << 20;
  // Bytes of class, member, type and library names copied into the document. A record
  // names its library by a 4-byte id and ClassWithId repeats a whole class's names in 9
  // bytes, so these copies are not bounded by the bytes either.
  size_t maxNameBytes = size_t(16) << 20;
  // Structs written inside structs.
  int maxNesting = 64;
};

Result<Document> Read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace pursuit::nrbf
