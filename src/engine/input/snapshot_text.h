#pragma once
// One input snapshot as one line of text, the frame record of an input
// recording (input_recording.h has the whole file layout). Fields, separated
// by single spaces:
//
//   f DT HELD DOWN UP FLAGS TOUCHES [ID PHASE X Y DX DY]... PADS [HELD DOWN UP AX0..AX5]... [QX QY
//   QZ QW]
//
//   DT              frame length in seconds (shortest text that reads back exactly)
//   HELD DOWN UP    key sets in hexadecimal, bit n = key n of keys.h
//   FLAGS           hex: 1 has focus, 2 focus changed this frame, 4 gyroscope present
//   TOUCHES         count (0-10), then per touch its id, phase (0 began, 1 moved,
//                   2 stationary, 3 ended), position and movement in pixels
//   PADS            hex, 3 bits per pad slot: 1 connected, 2 added, 4 removed; then
//                   per connected pad its button sets (hex) and six axis values
//   QX QY QZ QW     the gyroscope attitude, only when FLAGS has 4
#include <string>
#include <string_view>

#include "engine/input/input_snapshot.h"

namespace pursuit {

// Appends the line (without the newline) to `out`.
void AppendSnapshotLine(const InputSnapshot& snapshot, std::string& out);
// Reads a line written by AppendSnapshotLine. Untrusted: every count, range and
// number is checked; on failure answers false with the reason in `error`.
bool ParseSnapshotLine(std::string_view line, InputSnapshot& out, std::string& error);

}  // namespace pursuit
