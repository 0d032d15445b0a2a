#pragma once

#include "network/message.h"

#include <cstddef>
#include <string>

// Cuts the bytes a peer sends into messages and checks every field: a
// length over the limit, an unknown type, a body of the wrong size for its
// type, an unknown operation, a float that is not finite, a strength out of
// range or a reason that is not printable ASCII breaks the stream for good.
// Nothing is allocated from a length before it is checked, and the buffer
// never holds more than one frame and the bytes given to it since.
class MessageReader {
public:
    enum class Status {
        // No whole message yet.
        NeedMore,
        // `message` holds the next one.
        Ready,
        // The stream broke; error() says how, and nothing more is read.
        Broken,
    };

    void append(const char* data, std::size_t size);
    Status next(Message& message);

    // One line, for the player: "message over 65536 bytes", ...
    const std::string& error() const { return failure; }
    bool isBroken() const { return !failure.empty(); }
    // Bytes of a message that has not yet come in whole are waiting.
    bool isMidMessage() const { return !buffer.empty(); }
    // Bytes waiting; a caller reads no more from the peer while a frame's
    // worth is here.
    std::size_t buffered() const { return buffer.size(); }

    // Decodes one body (the type and its fields); false with `error` set
    // when it is not a valid message.
    static bool decodeBody(const char* body, std::size_t size, Message& message,
                           std::string& error);

private:
    Status breakWith(const std::string& reason);

    std::string buffer;
    std::string failure;
};
