/*
 * The fixed-width reads all go through number(), which alone checks the bounds for them and moves
 * the position; rest() hands over what is left.
 */
#include "network/bytecursor.h"

#include <cstring>

std::uint64_t ByteCursor::number(std::size_t bytes)
{
    if (shortfall || remaining() < bytes) {
        shortfall = true;
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        // The cast keeps a byte such as 0xff from sign-extending over the higher bits. The bytes
        // 01 02 give (1 << 8) | 2 = 258.
        value = (value << 8) | static_cast<unsigned char>(data[position + i]);
    }
    position += bytes;
    return value;
}

std::uint8_t ByteCursor::u8()
{
    return static_cast<std::uint8_t>(number(1));
}

std::uint16_t ByteCursor::u16()
{
    return static_cast<std::uint16_t>(number(2));
}

std::uint32_t ByteCursor::u32()
{
    return static_cast<std::uint32_t>(number(4));
}

std::uint64_t ByteCursor::u64()
{
    return number(8);
}

float ByteCursor::f32()
{
    const std::uint32_t bits = u32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ByteCursor::rest()
{
    if (shortfall) {
        return std::string();
    }
    std::string bytes(data + position, size - position);
    position = size;
    return bytes;
}
