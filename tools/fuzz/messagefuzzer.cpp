// libFuzzer target: arbitrary bytes as what a peer sends, cut into pieces
// of a size the first byte chooses, through the message reader. Besides
// crashes and failed checks it looks for a message the reader lets through
// that breaks its own bounds, or that the writer does not encode back to a
// frame the reader reads as the same message.

#include "network/messageformat.h"
#include "network/messagereader.h"
#include "network/messagewriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "message fuzzer: %s\n", what);
    std::abort();
}

void checkBounds(const Message& message)
{
    if (message.setupText.size() > messageformat::maximumSetupText ||
        message.operations.size() > messageformat::maximumOperations ||
        message.reason.size() > messageformat::maximumReason) {
        fail("a field over its bound");
    }
    for (const Operation& operation : message.operations) {
        if (!std::isfinite(operation.angle)) {
            fail("a turn that is not finite");
        }
    }
}

void checkRoundTrip(const Message& message)
{
    const std::string frame = MessageWriter::encode(message);
    MessageReader again;
    again.append(frame.data(), frame.size());
    Message copy;
    if (again.next(copy) != MessageReader::Status::Ready || !(copy == message)) {
        fail("a message that does not read back as itself");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = std::size_t{data[0]} + 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    MessageReader reader;
    Message message;
    for (std::size_t at = 0; at < length; at += piece) {
        const std::size_t count = length - at < piece ? length - at : piece;
        reader.append(bytes + at, count);
        MessageReader::Status status;
        while ((status = reader.next(message)) == MessageReader::Status::Ready) {
            checkBounds(message);
            checkRoundTrip(message);
        }
        if (status == MessageReader::Status::Broken) {
            if (reader.error().empty() || reader.buffered() != 0) {
                fail("a break without its reason, or with bytes kept");
            }
            return 0;
        }
        if (reader.buffered() > messageformat::prefixSize + messageformat::maximumBody + piece) {
            fail("more bytes kept than a frame and a piece");
        }
    }
    return 0;
}
