// The reader of the peer's bytes: every message the writer makes reads back
// the same in any cutting of the stream, and every malformed frame breaks
// the stream with its reason instead of yielding a message.

#include "network/messagereader.h"
#include "network/messageformat.h"
#include "network/messagewriter.h"

#include <QtTest>

#include <cstdint>
#include <limits>
#include <string>

// Lets a Message travel through QVariant, which the "message" column and its QFETCH need. The
// macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Message)

namespace {

// A frame of `body` (given as hexadecimal digits) with its length prefix.
std::string frame(const QByteArray& hexBody)
{
    // Two digits make one byte. The frame is built by hand, not by MessageWriter, so that its body
    // can be malformed while its length is still right.
    const QByteArray body = QByteArray::fromHex(hexBody);
    std::string bytes;
    const auto size = static_cast<std::uint32_t>(body.size());
    // The length goes out highest byte first and counts the body alone, not its own four bytes: a
    // body of 13 bytes starts with 00 00 00 0d.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((size >> shift) & 0xffu));
    }
    return bytes + body.toStdString();
}

Message operations(std::vector<Operation> list)
{
    // Only the type and the list are set; the other fields keep their defaults, and the round trip
    // compares them too if Message's equality does.
    Message message;
    message.type = Message::Type::Operations;
    message.operations = std::move(list);
    return message;
}

// Drains the reader until it has no complete message left. An empty result means it waits for more
// bytes, otherwise the result is the reason of the break. Messages are added to the list, so a
// caller can feed pieces and call this after each.
std::string readAll(MessageReader& reader, std::vector<Message>& messages)
{
    Message message;
    MessageReader::Status status;
    while ((status = reader.next(message)) == MessageReader::Status::Ready) {
        messages.push_back(message);
    }
    return status == MessageReader::Status::Broken ? reader.error() : std::string();
}

} // namespace

class MessageReaderTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void brokenFrames_data();
    void brokenFrames();
    void nothingIsReadAfterABreak();
    void truncatedFrameWaits();
};

void MessageReaderTest::roundTrip_data()
{
    QTest::addColumn<Message>("message");

    Message hello;
    hello.type = Message::Type::Hello;
    hello.version = messageformat::protocolVersion;
    QTest::newRow("hello") << hello;

    // The seed has its top bit set, which would show a sign extension. The setup text is given its
    // length, 18, because without it the string would end at the zero byte after 10 characters.
    Message table;
    table.type = Message::Type::Table;
    table.seed = 0xdeadbeefu;
    // Any bytes are a setup text: the loader reads them as it reads a file.
    table.setupText = std::string("0 1.0 2.0\n\0binary\xff", 18);
    QTest::newRow("table") << table;
    // Exactly at the limit is still allowed; a comparison off by one in the writer or the reader
    // shows here.
    Message fullTable = table;
    fullTable.setupText.assign(messageformat::maximumSetupText, 'x');
    QTest::newRow("table at the limit") << fullTable;
    // The setup text stays empty, so this row covers a Table message that carries no text.
    Message rack;
    rack.type = Message::Type::Table;
    rack.seed = 7;
    QTest::newRow("default rack") << rack;

    // All eight bytes of the hash differ, so a swapped or lost byte cannot go unnoticed.
    Message hash;
    hash.type = Message::Type::Hash;
    hash.shot = 41;
    hash.hash = 0x0123456789abcdefull;
    QTest::newRow("hash") << hash;

    // -0 and the smallest denormal are turns with bits of their own.
    QTest::newRow("operations") << operations(
        {Operation::turn(0.01f), Operation::turn(-0.0f),
         Operation::turn(std::numeric_limits<float>::denorm_min()),
         Operation::turn(-messageformat::maximumTurn), Operation::strength(1),
         Operation::strength(100), Operation::shot()});
    // The largest count that is accepted; brokenFrames_data() has the refusals for a count of none
    // and one that is too large.
    QTest::newRow("most operations") << operations(
        std::vector<Operation>(messageformat::maximumOperations, Operation::turn(0.25f)));

    Message goodbye;
    goodbye.type = Message::Type::Goodbye;
    goodbye.reason = "wrong code";
    QTest::newRow("goodbye") << goodbye;
    Message restart;
    restart.type = Message::Type::Restart;
    QTest::newRow("restart") << restart;
}

// Whole, then one byte at a time, then with another message behind it.
void MessageReaderTest::roundTrip()
{
    QFETCH(Message, message);
    const std::string bytes = MessageWriter::encode(message);
    // Pieces of three cut across the four-byte length: the second piece holds its last byte and
    // the first bytes of the body. Each cutting gets a fresh reader.
    for (const std::size_t piece : {bytes.size(), std::size_t{1}, std::size_t{3}}) {
        MessageReader reader;
        std::vector<Message> messages;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            reader.append(bytes.data() + at, std::min(piece, bytes.size() - at));
            // Checked after every piece: an incomplete frame must make the reader wait, not break.
            QCOMPARE(readAll(reader, messages), std::string());
        }
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages.front() == message);
        QVERIFY(!reader.isMidMessage());
    }
    MessageReader reader;
    // Both frames arrive in one append(), so the first next() must leave the second frame's bytes
    // for the following call.
    const std::string two = bytes + MessageWriter::encode(message);
    reader.append(two.data(), two.size());
    std::vector<Message> messages;
    QCOMPARE(readAll(reader, messages), std::string());
    QCOMPARE(messages.size(), std::size_t{2});
}

void MessageReaderTest::brokenFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const auto raw = [](const std::string& bytes) { return QByteArray::fromStdString(bytes); };
    // 0x00010001 is 65537, one over the limit. No body follows, so the refusal must come from the
    // length alone, without waiting for the rest.
    QTest::newRow("length over the limit")
        << QByteArray::fromHex("00010001") << "a message of 65537 bytes, over the limit of 65536";
    // The length is unsigned: read as a signed number it would be -1 and pass under the limit.
    QTest::newRow("largest length") << QByteArray::fromHex("ffffffff01")
                                    << "a message of 4294967295 bytes, over the limit of 65536";
    QTest::newRow("empty message") << QByteArray::fromHex("00000000") << "an empty message";
    QTest::newRow("unknown type") << raw(frame("09")) << "an unknown message type 9";
    QTest::newRow("type zero") << raw(frame("00")) << "an unknown message type 0";
    // The version takes four bytes after the type. This body has three and the next row five,
    // while both frame lengths are correct, so only the size check for the type can refuse them.
    QTest::newRow("hello cut short")
        << raw(frame("01000001")) << "a message of type 1 of the wrong size";
    QTest::newRow("hello too long")
        << raw(frame("010000000100")) << "a message of type 1 of the wrong size";
    QTest::newRow("hash cut short")
        << raw(frame("050000000100")) << "a message of type 5 of the wrong size";
    QTest::newRow("ping with a field")
        << raw(frame("0800")) << "a message of type 8 of the wrong size";
    // Type 04, a two-byte count of 1, operation 01 for a turn, then the four bytes of its float,
    // here a NaN.
    QTest::newRow("NaN turn") << raw(frame("040001017fc00000"))
                              << "a turn of the cue that is not a finite number";
    QTest::newRow("infinite turn")
        << raw(frame("04000101ff800000")) << "a turn of the cue that is not a finite number";
    // 0x4b000000 is the finite float 8388608, so the limit has to refuse it and not the test for
    // finite numbers.
    QTest::newRow("huge turn") << raw(frame("040001014b000000"))
                               << "a turn of the cue over the limit";
    QTest::newRow("strength 0") << raw(frame("0400010200")) << "a strength out of range";
    QTest::newRow("strength 101") << raw(frame("0400010265")) << "a strength out of range";
    QTest::newRow("unknown operation") << raw(frame("0400010400")) << "an unknown operation 4";
    QTest::newRow("no operations") << raw(frame("040000")) << "a count of operations out of range";
    // 0x1001 is a count of 4097. No operations follow, yet the reason names the count, so the
    // count is judged before the size.
    QTest::newRow("too many operations")
        << raw(frame("041001")) << "a count of operations out of range";
    // The count promises two operations and the body holds one.
    QTest::newRow("operations cut short")
        << raw(frame("04000203")) << "a message of type 4 of the wrong size";
    QTest::newRow("operations with a tail")
        << raw(frame("0400010300")) << "a message of type 4 of the wrong size";
    QTest::newRow("turn cut short")
        << raw(frame("040001013f80")) << "a message of type 4 of the wrong size";
    QTest::newRow("empty reason") << raw(frame("07")) << "a reason that is not one short line";
    QTest::newRow("reason with a newline")
        << raw(frame("07410a42")) << "a reason that is not one short line";
    // Two hexadecimal digits make one byte, so this is a reason of maximumReason + 1 bytes, one
    // too many.
    QTest::newRow("reason too long")
        << raw(frame("07" + QByteArray(2 * int(messageformat::maximumReason + 1), 'a')))
        << "a reason that is not one short line";
    // A good message first: it is read, then the break.
    QTest::newRow("good then bad")
        << raw(frame("08") + frame("63")) << "an unknown message type 99";
}

void MessageReaderTest::brokenFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    MessageReader reader;
    reader.append(bytes.constData(), std::size_t(bytes.size()));
    std::vector<Message> messages;
    QCOMPARE(QString::fromStdString(readAll(reader, messages)), reason);
    // Only the last row has a good message before the break; a broken frame itself must never add
    // one.
    QVERIFY(messages.size() <= 1);
    QVERIFY(reader.isBroken());
    QCOMPARE(reader.buffered(), std::size_t{0});
}

void MessageReaderTest::nothingIsReadAfterABreak()
{
    MessageReader reader;
    const std::string bad = frame("63");
    reader.append(bad.data(), bad.size());
    Message message;
    QCOMPARE(reader.next(message), MessageReader::Status::Broken);
    // The same ping is read without trouble in the "good then bad" row. Here it must be ignored,
    // and buffered() staying at 0 shows that a broken reader does not pile up what still arrives.
    const std::string good = frame("08");
    reader.append(good.data(), good.size());
    QCOMPARE(reader.next(message), MessageReader::Status::Broken);
    QCOMPARE(reader.buffered(), std::size_t{0});
}

// A frame whose length is fine waits for its body, and says it is
// mid-message, which is what the connection's stall limit watches.
void MessageReaderTest::truncatedFrameWaits()
{
    MessageReader reader;
    // The length promises 13 bytes: the type, four for the shot and eight for the hash. With the
    // last one cut off, 12 are there.
    const std::string whole = frame("050000000100000000000000ff");
    const std::string bytes = whole.substr(0, whole.size() - 1);
    reader.append(bytes.data(), bytes.size());
    Message message;
    QCOMPARE(reader.next(message), MessageReader::Status::NeedMore);
    QVERIFY(reader.isMidMessage());
    QVERIFY(!reader.isBroken());
}

QTEST_GUILESS_MAIN(MessageReaderTest)
#include "messagereadertest.moc"
