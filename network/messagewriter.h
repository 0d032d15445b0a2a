#pragma once

#include "network/message.h"

#include <string>

// Encodes messages as frames for the wire (network/messageformat.h).
class MessageWriter {
public:
    // The whole frame, length prefix included. The message must be one the
    // reader takes: fields within their bounds (the writer checks them with
    // internal checks, not at run time).
    static std::string encode(const Message& message);
};
