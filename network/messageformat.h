#pragma once

#include <cstddef>
#include <cstdint>

// The bounds of the wire format, shared by the reader and the writer. A
// message is a frame: its body's length as a 32-bit big-endian number, then
// the body, whose first byte is the message's type. Numbers are big-endian;
// a float travels as its 32 bits.
namespace messageformat {

constexpr std::uint32_t protocolVersion = 1;
constexpr std::size_t prefixSize = 4;
// The longest body, bytes.
constexpr std::size_t maximumBody = 64 * 1024;
// The Table's type, seed and nothing else: the setup text gets the rest.
constexpr std::size_t tableHeader = 1 + 4;
constexpr std::size_t maximumSetupText = maximumBody - tableHeader;
// Operations in one message (its count is 16 bits; a turn takes 5 bytes).
constexpr std::size_t maximumOperations = 4096;
// A Goodbye's reason: printable ASCII, at most this many bytes.
constexpr std::size_t maximumReason = 200;
// The largest turn of the cue one operation may carry, radians: a drag
// across any screen is far less.
constexpr float maximumTurn = 1000.0f;

} // namespace messageformat
