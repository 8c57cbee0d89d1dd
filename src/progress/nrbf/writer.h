#pragma once
// Lays a Document out as a .NET binary stream, record for record the way the runtime's
// BinaryFormatter does (the one in Mono and the .NET Framework class library): objects
// in the order they are first met, references queued, structs written in place, object
// ids handed out by the same counter (including the numbers it skips), class metadata
// repeated as ClassWithId, runs of nulls in arrays folded, libraries announced just
// before the first record that needs them. So the same graph gives the same bytes.
#include "progress/nrbf/document.h"
#include "progress/nrbf/result.h"

#include <cstdint>
#include <vector>

namespace pursuit::nrbf {

// Fails only for a malformed Document (a dangling reference, a value that does not fit
// its member's type, a struct that contains itself, a lone surrogate in a Char).
Result<std::vector<uint8_t>> Write(const Document& document);

}  // namespace pursuit::nrbf
