// Two networked games in one process over the loopback address: the TLS
// handshake with the pairing code, the operations crossing, the hashes
// agreeing, a resume, and the host's defences against a wrong code, a
// second player and a hostile peer's bytes.

#include "network/networkgame.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/statehash.h"
#include "network/messagereader.h"
#include "network/messagewriter.h"
#include "network/tableserver.h"

#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QtTest>

#include <memory>

namespace {

// Short limits, so that a stall or a silence ends within the test's time,
// yet long enough for a loaded machine: both sides share one event loop, and
// deriving a joiner's key holds it for a fraction of a second.
PeerLink::Limits shortLimits()
{
    // The ping interval must stay well below the silence limit, or a healthy but idle connection
    // would be closed. hostilePeer_data() expects the stall and silence limits as "1 s" and "3 s",
    // so change them together.
    PeerLink::Limits limits;
    limits.handshakeMs = 5000;
    limits.stallMs = 1000;
    limits.silenceMs = 3000;
    limits.pingMs = 300;
    return limits;
}

// Port 0 lets the system pick a free port, so test runs do not collide. The host uses it that way;
// join() passes the port the host was given.
NetworkGame::Options loopback(quint16 port = 0)
{
    NetworkGame::Options options;
    options.limits = shortLimits();
    options.address = QHostAddress::LocalHost;
    options.port = port;
    options.finishShotsAtOnce = true;
    return options;
}

// A table and its (silent) view, laid from nothing until the network lays it.
struct Side {
    // The order of the members matters: they are destroyed in reverse, so the network goes first
    // while its game still lives, and the view outlives the game that points to it.
    Side() : game(GameSetup::noFile) { game.glWidget = &view; }

    struct LabelView : GameView {
        void setStatusText(const std::string& text) override { label = text; }
        std::string label;
    };
    LabelView view;
    Game game;
    std::unique_ptr<NetworkGame> network;
};

// An empty setup text is the default. The host must exist before join() is called, because the
// joiner asks it for its port.
void host(Side& side, const std::string& setupText = std::string())
{
    side.network.reset(NetworkGame::host(side.game, setupText, loopback(), {}, nullptr));
    QVERIFY(side.network->port() != 0);
}

void join(Side& side, const Side& host, const QString& code)
{
    // The parsed code is dereferenced unchecked, so the text must have the form of a pairing code
    // even where it is meant to be the wrong one.
    side.network.reset(NetworkGame::join(side.game, QStringLiteral("127.0.0.1"),
                                         *PairingCode::parse(code), loopback(host.network->port()),
                                         {}, nullptr));
}

// Both sides must have their network set. The callers poll this, since the two sides reach Playing
// at different moments of the shared event loop.
bool bothPlaying(const Side& a, const Side& b)
{
    return a.network->phase() == NetworkGame::Phase::Playing &&
           b.network->phase() == NetworkGame::Phase::Playing;
}

// The player to shoot turns the cue a little and strikes.
void playShot(Side& host, Side& joiner, int shot)
{
    // Player 1 is the host and player 2 the joiner. The argument `shot` must be the number of
    // shots already played, because the wait at the end expects both counts to reach shot + 1.
    Side& shooter = host.game.currentPlayer == 1 ? host : joiner;
    QTRY_VERIFY_WITH_TIMEOUT(shooter.network->mayPlay(), 5000);
    // Angle and strength vary with the shot, so the shots differ: shot 2 turns by 0.59 and strikes
    // with 42. The strength runs from 40 to 89, inside the accepted 1 to 100.
    QVERIFY(shooter.network->turn(0.37f + 0.11f * float(shot)));
    QVERIFY(shooter.network->releaseStrength(40 + shot % 50));
    QVERIFY(shooter.network->shoot());
    // Each side keeps its own count, so waiting for both shows that the operations have crossed
    // the connection.
    QTRY_VERIFY_WITH_TIMEOUT(
        host.network->shots() == shot + 1 && joiner.network->shots() == shot + 1, 5000);
}

// A peer that knows the code and then says what it likes.
class HostilePeer : public QObject {
public:
    // Speaks real TLS with the right key but has no NetworkGame behind it, so nothing answers the
    // host except what the test writes. The signals are connected before the connection starts, so
    // none is missed.
    HostilePeer(quint16 port, const QByteArray& key)
    {
        socket.setSslConfiguration(PeerLink::configuration(false));
        // The handshake asks for the key only once the event loop runs, after the constructor has
        // returned; the lambda therefore holds its own copy of the key.
        connect(&socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
                [key](QSslPreSharedKeyAuthenticator* authenticator) {
                    authenticator->setIdentity(PeerLink::identity());
                    authenticator->setPreSharedKey(key);
                });
        connect(&socket, &QSslSocket::readyRead, this, [this] { received += socket.readAll(); });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    QSslSocket socket;
    QByteArray received;
};

// Uses the real writer, so a row starts from a well-formed message and damages only what it is
// about.
QByteArray frame(const Message& message)
{
    return QByteArray::fromStdString(MessageWriter::encode(message));
}

// The version is a literal 1 and does not follow messageformat::protocolVersion. The host must
// accept it, or hostilePeer() would never see the Ready it waits for.
QByteArray hello()
{
    Message message;
    message.type = Message::Type::Hello;
    message.version = 1;
    return frame(message);
}

} // namespace

// Both sides live in one thread, so nothing crosses the connection unless the event loop runs. The
// QTRY macros run it while they poll, which is why states that depend on the other side are
// awaited and not read at once. Agreement is judged by StateHash over the balls of the two games.
class NetworkGameTest : public QObject {
    Q_OBJECT

private slots:
    void gameOverTheNetworkAgrees();
    void joinerComesBack();
    void restartNeedsBoth();
    void wrongCode();
    void handshakesRunOut();
    void secondPlayerRefused();
    void hostilePeer_data();
    void hostilePeer();
};

void NetworkGameTest::gameOverTheNetworkAgrees()
{
    Side hostSide;
    host(hostSide);
    QVERIFY(
        hostSide.network->cornerText().startsWith(QStringLiteral("waiting for Player 2: code ")));
    Side joiner;
    join(joiner, hostSide, hostSide.network->code().text());
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, joiner), 10000);
    // Equal before the first shot: the joiner's table, created without a file, was laid from what
    // the host sent.
    QCOMPARE(StateHash::of(joiner.game.balls), StateHash::of(hostSide.game.balls));
    for (int shot = 0; shot < 6 && !hostSide.game.isOver(); ++shot) {
        playShot(hostSide, joiner, shot);
        // A counted shot may not be settled yet. The hashes are compared only when someone may
        // play again or the game is over.
        QTRY_VERIFY_WITH_TIMEOUT(hostSide.network->mayPlay() || joiner.network->mayPlay() ||
                                     hostSide.game.isOver(),
                                 5000);
        QCOMPARE(StateHash::of(joiner.game.balls), StateHash::of(hostSide.game.balls));
        QCOMPARE(joiner.game.currentPlayer, hostSide.game.currentPlayer);
    }
    // The player not to shoot takes no operation.
    Side& idle = hostSide.game.currentPlayer == 1 ? joiner : hostSide;
    // The refusal is immediate and local: turn() returns false without waiting for the other side.
    QVERIFY(!idle.network->turn(0.5f));
    QVERIFY(!idle.network->shoot());
}

void NetworkGameTest::joinerComesBack()
{
    Side hostSide;
    host(hostSide);
    const QString code = hostSide.network->code().text();
    std::uint64_t hashWhenLeft = 0;
    {
        // The block destroys the whole side, game included, so the one that comes back below has
        // nothing of the old table.
        Side joiner;
        join(joiner, hostSide, code);
        QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, joiner), 10000);
        for (int shot = 0; shot < 3; ++shot) {
            playShot(hostSide, joiner, shot);
        }
        QTRY_VERIFY_WITH_TIMEOUT(hostSide.network->mayPlay() || joiner.network->mayPlay(), 5000);
        // Taken from the joiner once the turn has passed on and before it leaves; both tables are
        // held against it after the return.
        hashWhenLeft = StateHash::of(joiner.game.balls);
        joiner.network->leave();
        // The host must have noticed the departure first. As long as it counts a player at the
        // table, it refuses a further joiner, as secondPlayerRefused() shows.
        QTRY_COMPARE_WITH_TIMEOUT(hostSide.network->cornerText(),
                                  "Player 2 left; waiting with the same code " + code, 5000);
    }
    Side back;
    join(back, hostSide, code);
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, back), 10000);
    // The new side has played nothing itself, so a count of 3 and the old hash mean that the host
    // handed over the state of the game.
    QCOMPARE(back.network->shots(), 3);
    QCOMPARE(StateHash::of(back.game.balls), hashWhenLeft);
    QCOMPARE(StateHash::of(hostSide.game.balls), hashWhenLeft);
    playShot(hostSide, back, 3);
    QTRY_VERIFY_WITH_TIMEOUT(hostSide.network->mayPlay() || back.network->mayPlay(), 5000);
    QCOMPARE(StateHash::of(back.game.balls), StateHash::of(hostSide.game.balls));
}

void NetworkGameTest::restartNeedsBoth()
{
    Side hostSide;
    host(hostSide);
    Side joiner;
    join(joiner, hostSide, hostSide.network->code().text());
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, joiner), 10000);
    playShot(hostSide, joiner, 0);
    QTRY_VERIFY_WITH_TIMEOUT(hostSide.network->mayPlay() || joiner.network->mayPlay(), 5000);
    // Kept to show two things: that asking alone leaves the balls as they are, and that the agreed
    // restart does not.
    const std::uint64_t afterShot = StateHash::of(hostSide.game.balls);
    joiner.network->askRestart();
    QTRY_COMPARE_WITH_TIMEOUT(hostSide.network->cornerText(),
                              QStringLiteral("Player 2 asks to restart: press Restart to agree"),
                              5000);
    // Only asked: nothing is laid yet.
    QCOMPARE(hostSide.network->shots(), 1);
    QCOMPARE(StateHash::of(hostSide.game.balls), afterShot);
    hostSide.network->askRestart();
    // Both sides are already Playing before the restart, so bothPlaying() proves nothing here by
    // itself; the joiner's count falling from 1 to 0 is the sign that the new table arrived.
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, joiner) && joiner.network->shots() == 0, 10000);
    QCOMPARE(hostSide.network->shots(), 0);
    QCOMPARE(StateHash::of(joiner.game.balls), StateHash::of(hostSide.game.balls));
    QVERIFY(StateHash::of(hostSide.game.balls) != afterShot);
    QCOMPARE(hostSide.game.currentPlayer, 1);
}

void NetworkGameTest::wrongCode()
{
    Side hostSide;
    host(hostSide);
    // A code one symbol away from the host's.
    QString code = hostSide.network->code().text();
    // Picks '1' only if the first symbol is '0' already, so the result always differs from the
    // host's code.
    code[0] = code[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    Side joiner;
    join(joiner, hostSide, code);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.network->cornerText(), QStringLiteral("wrong code"), 10000);
    QCOMPARE(joiner.network->phase(), NetworkGame::Phase::Over);
    // One failed handshake costs the host nothing but a count: it goes on waiting with the same
    // code.
    QCOMPARE(hostSide.network->phase(), NetworkGame::Phase::Waiting);
    // The right code still joins.
    Side rightful;
    join(rightful, hostSide, hostSide.network->code().text());
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, rightful), 10000);
}

// Wrong codes and bytes that are not TLS at all count alike; after five the
// host takes no one, not even the right code.
void NetworkGameTest::handshakesRunOut()
{
    Side hostSide;
    host(hostSide);
    const quint16 port = hostSide.network->port();
    // Attempts 0, 2 and 4 send plain text and 1 and 3 a wrong code, which makes five. The label
    // below spells out that 5, so a new value of maximumFailures needs a new text there.
    for (int attempt = 0; attempt < TableServer::maximumFailures; ++attempt) {
        if (attempt % 2 == 0) {
            QTcpSocket garbage;
            garbage.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(garbage.waitForConnected(5000));
            garbage.write("GET / HTTP/1.0\r\n\r\n");
            // The host has to hang up by itself; the wait leaves room for its handshake limit of 5
            // s.
            QTRY_COMPARE_WITH_TIMEOUT(garbage.state(), QAbstractSocket::UnconnectedState, 10000);
        } else {
            Side joiner;
            join(joiner, hostSide, QStringLiteral("0000-0000-0"));
            QTRY_COMPARE_WITH_TIMEOUT(joiner.network->cornerText(), QStringLiteral("wrong code"),
                                      10000);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(hostSide.network->cornerText(),
                              QStringLiteral("5 failed handshakes: no more joiners taken"), 5000);
    Side late;
    // The code is the right one, so only the spent failures can keep this joiner out.
    join(late, hostSide, hostSide.network->code().text());
    QTRY_COMPARE_WITH_TIMEOUT(late.network->phase(), NetworkGame::Phase::Over, 10000);
    QCOMPARE(hostSide.network->phase(), NetworkGame::Phase::Over);
}

void NetworkGameTest::secondPlayerRefused()
{
    Side hostSide;
    host(hostSide);
    Side joiner;
    join(joiner, hostSide, hostSide.network->code().text());
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(hostSide, joiner), 10000);
    Side second;
    // The code is right and the handshake succeeds; the refusal comes from the table being taken
    // and reaches the joiner as a reason, not as "wrong code".
    join(second, hostSide, hostSide.network->code().text());
    QTRY_COMPARE_WITH_TIMEOUT(second.network->cornerText(),
                              QStringLiteral("disconnected: a player is already at the table"),
                              10000);
    QVERIFY(bothPlaying(hostSide, joiner));
}

void NetworkGameTest::hostilePeer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    Message turn;
    turn.type = Message::Type::Operations;
    turn.operations = {Operation::turn(0.5f)};
    QByteArray nan = frame(turn);
    // The float of the only turn ends the frame, so replacing the last four bytes swaps the value
    // and leaves length, type and count correct.
    nan.replace(nan.size() - 4, 4, QByteArray::fromHex("7fc00000"));
    QByteArray infinite = frame(turn);
    infinite.replace(infinite.size() - 4, 4, QByteArray::fromHex("7f800000"));
    Message shot = turn;
    shot.operations = {Operation::shot()};
    Message ping;
    ping.type = Message::Type::Ping;
    QByteArray flood;
    // 1100 pings exceed the limit of 1000 a second. Each is valid alone and they leave in a single
    // write, so only their rate can end the connection.
    for (int i = 0; i < 1100; ++i) {
        flood += frame(ping);
    }

    QTest::newRow("length over the limit")
        << QByteArray::fromHex("00010001")
        << "Player 2 broke the protocol: a message of 65537 bytes, over the limit of 65536";
    // Seven bytes are the four of the length and three of the body's eight. The stall limit of 1 s
    // runs out before the silence limit of 3 s, which decides the reason.
    QTest::newRow("truncated message")
        << frame(turn).left(7) << "Player 2 stalled in the middle of a message for 1 s";
    QTest::newRow("unknown type") << QByteArray::fromHex("0000000163")
                                  << "Player 2 broke the protocol: an unknown message type 99";
    QTest::newRow("NaN turn")
        << nan << "Player 2 broke the protocol: a turn of the cue that is not a finite number";
    QTest::newRow("infinite turn")
        << infinite << "Player 2 broke the protocol: a turn of the cue that is not a finite number";
    // Player 1 breaks.
    QTest::newRow("shot out of turn") << frame(shot) << "Player 2 played out of turn";
    QTest::newRow("flood") << flood << "Player 2 sent over 1000 messages a second";
    // Nothing is written, and the peer does not answer the host's pings either.
    QTest::newRow("silence") << QByteArray() << "Player 2 said nothing for 3 s";
}

// The peer knows the code and is at the table; then it sends the row's
// bytes. The host closes with the reason, tells the peer, keeps its table
// and waits for Player 2 again.
void NetworkGameTest::hostilePeer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Side hostSide;
    host(hostSide);
    const std::uint64_t hashBefore = StateHash::of(hostSide.game.balls);
    HostilePeer peer(hostSide.network->port(), hostSide.network->code().key());
    QTRY_VERIFY_WITH_TIMEOUT(peer.socket.isEncrypted(), 10000);
    // From here on the peer follows the protocol up to Playing, so that the row's bytes meet a
    // game in progress and not a handshake.
    peer.socket.write(hello());
    // The host's Table comes, then its Ready, which the peer echoes. (The
    // condition is evaluated more than once, so it keeps what it found.)
    MessageReader reader;
    Message message;
    bool ready = false;
    // Moves the received bytes into the reader and stops at the Ready. Testing `ready` before
    // next() keeps later evaluations from overwriting `message`, which is echoed below.
    const auto readyCame = [&] {
        reader.append(peer.received.constData(), std::size_t(peer.received.size()));
        peer.received.clear();
        while (!ready && reader.next(message) == MessageReader::Status::Ready) {
            ready = message.type == Message::Type::Ready;
        }
        return ready;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readyCame(), 5000);
    peer.socket.write(frame(message));
    QTRY_COMPARE_WITH_TIMEOUT(hostSide.network->phase(), NetworkGame::Phase::Playing, 5000);

    QElapsedTimer clock;
    clock.start();
    peer.socket.write(bytes);
    // The host names the reason and offers the same code again, so a bad peer costs it the
    // connection but not the table.
    const QString expected = "disconnected: " + reason + "; waiting with the same code " +
                             hostSide.network->code().text();
    QTRY_COMPARE_WITH_TIMEOUT(hostSide.network->cornerText(), expected, 15000);
    QVERIFY(clock.elapsed() < 15000);
    // The reason travels as plain bytes inside its message, so searching the raw data is enough.
    // readyCame() has emptied the buffer, so what is found came after the Ready.
    QTRY_VERIFY_WITH_TIMEOUT(peer.received.contains(reason.toLatin1()), 5000);
    // Not even a well-formed shot out of turn may move a ball or raise the count.
    QCOMPARE(StateHash::of(hostSide.game.balls), hashBefore);
    QCOMPARE(hostSide.network->shots(), 0);
}

// Sockets and the QTRY macros need an event loop, which this main provides through a
// QCoreApplication, without a display.
QTEST_GUILESS_MAIN(NetworkGameTest)
#include "networkgametest.moc"
