#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads big-endian numbers and bytes from a body of known size. Every read
// checks that the bytes are there; once one falls short the cursor stays
// failed and later reads give zeros.
class ByteCursor {
public:
    ByteCursor(const char* data, std::size_t size) : data(data), size(size) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    // The float whose bits the next 32 are.
    float f32();
    // The rest of the body.
    std::string rest();

    bool failed() const { return shortfall; }
    std::size_t remaining() const { return size - position; }
    // Every byte was read and none was missing.
    bool atEnd() const { return !shortfall && position == size; }

private:
    std::uint64_t number(std::size_t bytes);

    const char* data;
    std::size_t size;
    std::size_t position = 0;
    bool shortfall = false;
};
