/*
 * Turns a stream of received bytes into checked messages. append() collects bytes in a buffer, and
 * next() takes at most one frame off its front, so a caller repeats it until it stops returning
 * Ready. The length prefix is judged before the body is waited for, then decodeBody() reads the
 * type and its fields through a ByteCursor. The first bad frame stores a failure text, and from
 * then on both append() and next() do nothing more.
 */
#include "network/messagereader.h"

#include "game/game.h"
#include "network/bytecursor.h"
#include "network/messageformat.h"

#include <cmath>

namespace {

using Type = Message::Type;

bool isPrintable(const std::string& text)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second. An empty text passes.
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

// Reads one operation; false with `error` set when it is not one.
bool readOperation(ByteCursor& cursor, Operation& operation, std::string& error)
{
    const std::uint8_t kind = cursor.u8();
    switch (kind) {
    case std::uint8_t(Operation::Kind::Turn): {
        // A body that ends inside the angle reads as 0, which passes both checks below, so the
        // return value has to ask the cursor as well.
        const float angle = cursor.f32();
        if (!std::isfinite(angle)) {
            error = "a turn of the cue that is not a finite number";
            return false;
        }
        if (std::fabs(angle) > messageformat::maximumTurn) {
            error = "a turn of the cue over the limit";
            return false;
        }
        operation = Operation::turn(angle);
        return !cursor.failed();
    }
    case std::uint8_t(Operation::Kind::Strength): {
        const int value = cursor.u8();
        if (value < Game::weakestStrength || value > Game::strongestStrength) {
            error = "a strength out of range";
            return false;
        }
        operation = Operation::strength(value);
        return !cursor.failed();
    }
    case std::uint8_t(Operation::Kind::Shot):
        operation = Operation::shot();
        return !cursor.failed();
    default:
        error = "an unknown operation " + std::to_string(kind);
        return false;
    }
}

bool readOperations(ByteCursor& cursor, Message& message, std::string& error)
{
    const std::uint16_t count = cursor.u16();
    if (cursor.failed()) {
        // The error stays empty here, and decodeBody() then fills in its wrong-size text.
        return false;
    }
    if (count == 0 || count > messageformat::maximumOperations) {
        error = "a count of operations out of range";
        return false;
    }
    // The count is bounded above, and each operation takes a byte at least.
    if (count > cursor.remaining()) {
        return false;
    }
    message.operations.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        Operation operation;
        if (!readOperation(cursor, operation, error)) {
            return false;
        }
        message.operations.push_back(operation);
    }
    return true;
}

// The fields after the type; false when they do not fit it (`error` says
// how when it is more than a wrong size).
bool readFields(ByteCursor& cursor, Message& message, std::string& error)
{
    switch (message.type) {
    case Type::Hello:
        message.version = cursor.u32();
        return true;
    case Type::Table:
        message.seed = cursor.u32();
        message.setupText = cursor.rest();
        return true;
    case Type::Ready:
    case Type::Hash:
        message.shot = cursor.u32();
        message.hash = cursor.u64();
        return true;
    case Type::Operations:
        return readOperations(cursor, message, error);
    case Type::Goodbye:
        message.reason = cursor.rest();
        if (message.reason.empty() || message.reason.size() > messageformat::maximumReason ||
            !isPrintable(message.reason)) {
            error = "a reason that is not one short line";
            return false;
        }
        return true;
    case Type::Restart:
    case Type::Ping:
        return true;
    }
    return false;
}

bool knownType(std::uint8_t type)
{
    // Relies on the enumerators running from Hello to Ping without gaps; a new type has to extend
    // that run.
    return type >= std::uint8_t(Type::Hello) && type <= std::uint8_t(Type::Ping);
}

// The caller makes sure that four bytes are there. The prefix 00 00 01 02 gives 258.
std::uint32_t bodyLength(const std::string& bytes)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < messageformat::prefixSize; ++i) {
        length = (length << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return length;
}

} // namespace

void MessageReader::append(const char* data, std::size_t size)
{
    if (isBroken()) {
        return;
    }
    buffer.append(data, size);
}

MessageReader::Status MessageReader::next(Message& message)
{
    if (isBroken()) {
        return Status::Broken;
    }
    if (buffer.size() < messageformat::prefixSize) {
        return Status::NeedMore;
    }
    const std::uint32_t length = bodyLength(buffer);
    if (length == 0) {
        return breakWith("an empty message");
    }
    if (length > messageformat::maximumBody) {
        return breakWith("a message of " + std::to_string(length) + " bytes, over the limit of " +
                         std::to_string(messageformat::maximumBody));
    }
    // Nothing is consumed while the frame is incomplete, so the next call decodes the same prefix
    // again.
    if (buffer.size() < messageformat::prefixSize + length) {
        return Status::NeedMore;
    }
    std::string error;
    if (!decodeBody(buffer.data() + messageformat::prefixSize, length, message, error)) {
        // The text must not be empty, because isBroken() tells a broken stream by it; decodeBody()
        // sets one on each of its failures.
        return breakWith(error);
    }
    buffer.erase(0, messageformat::prefixSize + length);
    return Status::Ready;
}

bool MessageReader::decodeBody(const char* body, std::size_t size, Message& message,
                               std::string& error)
{
    ByteCursor cursor(body, size);
    const std::uint8_t type = cursor.u8();
    if (cursor.failed() || !knownType(type)) {
        error = "an unknown message type " + std::to_string(type);
        return false;
    }
    // Clears what an earlier message left in the caller's object, so the fields this type does not
    // use hold their defaults.
    message = Message();
    message.type = Type(type);
    // readFields() may return true after a short read, as for a Hello with two bytes of version.
    // atEnd() catches that, and also bytes left over, such as a Ping with a body of two bytes.
    if (!readFields(cursor, message, error) || !cursor.atEnd()) {
        if (error.empty()) {
            error = "a message of type " + std::to_string(type) + " of the wrong size";
        }
        return false;
    }
    return true;
}

MessageReader::Status MessageReader::breakWith(const std::string& reason)
{
    failure = reason;
    buffer.clear();
    buffer.shrink_to_fit();
    return Status::Broken;
}
