/*
 * Builds a frame in two steps: body() writes the type byte and that type's fields, then encode()
 * puts the length in front, which is known only once the body is complete. The field order and
 * widths have to match what MessageReader reads.
 */
#include "network/messagewriter.h"

#include "geometry/assertion.h"
#include "network/messageformat.h"

#include <cstring>

namespace {

void putNumber(std::string& bytes, std::uint64_t value, std::size_t size)
{
    // Writes the highest byte first. For value 258 and size 2 the shifts are 8 and 0, giving 01
    // 02; testing before decrementing ends the loop without the unsigned index wrapping.
    for (std::size_t i = size; i-- > 0;) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

void putFloat(std::string& bytes, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putNumber(bytes, bits, 4);
}

void putOperations(std::string& body, const std::vector<Operation>& operations)
{
    KESTRUNE_ASSERT(!operations.empty() && operations.size() <= messageformat::maximumOperations,
                    "operations within bounds");
    putNumber(body, operations.size(), 2);
    for (const Operation& operation : operations) {
        body.push_back(static_cast<char>(operation.kind));
        if (operation.kind == Operation::Kind::Turn) {
            putFloat(body, operation.angle);
        } else if (operation.kind == Operation::Kind::Strength) {
            // One byte is written, so a strength above 255 would lose its higher bits.
            putNumber(body, static_cast<std::uint64_t>(operation.strengthValue), 1);
        }
    }
}

std::string body(const Message& message)
{
    std::string bytes(1, static_cast<char>(message.type));
    switch (message.type) {
    case Message::Type::Hello:
        putNumber(bytes, message.version, 4);
        break;
    case Message::Type::Table:
        putNumber(bytes, message.seed, 4);
        // The text carries no length of its own: the reader takes the rest of the body, so nothing
        // may follow it. The same holds for a Goodbye's reason.
        bytes += message.setupText;
        break;
    case Message::Type::Ready:
    case Message::Type::Hash:
        putNumber(bytes, message.shot, 4);
        putNumber(bytes, message.hash, 8);
        break;
    case Message::Type::Operations:
        putOperations(bytes, message.operations);
        break;
    case Message::Type::Goodbye:
        bytes += message.reason;
        break;
    case Message::Type::Restart:
    case Message::Type::Ping:
        break;
    }
    return bytes;
}

} // namespace

std::string MessageWriter::encode(const Message& message)
{
    const std::string bytes = body(message);
    KESTRUNE_ASSERT(bytes.size() <= messageformat::maximumBody, "body within the limit");
    std::string frame;
    frame.reserve(messageformat::prefixSize + bytes.size());
    putNumber(frame, bytes.size(), messageformat::prefixSize);
    frame += bytes;
    return frame;
}
