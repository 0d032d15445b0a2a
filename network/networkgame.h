#pragma once

#include "game/gameobserver.h"
#include "network/message.h"
#include "network/pairingcode.h"
#include "network/peerlink.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Game;
class QTimer;
class TableServer;

// One side of a game between two computers. The host is Player 1, the
// joiner Player 2. Only the players' operations cross: every turn of the
// cue (the rotateCue argument's bits), strength and stroke, applied on
// the other side through the same game operations, so that both tables
// compute the same bits. When the balls rest after a shot each side sends
// its table's state hash; play goes on only once they agree, and a
// difference stops the game on both sides.
//
// The host keeps the operations since the table was laid, so that a
// joiner who left and comes back with the same code within ten minutes
// replays them and both tables agree again before play goes on.
class NetworkGame : public QObject, private GameObserver {
    Q_OBJECT

public:
    enum class Role { Host, Joiner };
    enum class Phase {
        // The host, with no one joined; the joiner, before the handshake.
        Waiting,
        // The table being laid (and replayed) on the joiner's side.
        Laying,
        Playing,
        // The two tables differ: nothing is played any more.
        Differ,
        // The joiner's connection has ended; the host stopped taking joiners.
        Over,
    };

    static constexpr quint16 defaultPort = 47800;
    // At most one message of operations this often, ms: 30 a second.
    static constexpr int sendIntervalMs = 34;
    // How long the host waits for a joiner who left, ms.
    static constexpr int resumeMs = 10 * 60 * 1000;

    // What the side's window or program does about the game's news.
    struct Hooks {
        // The corner text or the state of play changed: show it.
        std::function<void()> changed;
        // A table was laid (at the start, a restart or a resume): reset
        // what the view keeps of the last one.
        std::function<void()> tableLaid;
        // The other player's operation was applied.
        std::function<void(const Operation&)> applied;
        // A line for standard output: the pairing line, a reason to close.
        std::function<void(const QString&)> said;
        // A stroke from rest is about to be played by `shooter` (1 or 2).
        std::function<void(int shooter)> shotStarting;
        // A shot ended at rest on this side (after its hash was sent).
        std::function<void(int shot, std::uint64_t hash)> shotEnded;
    };

    struct Options {
        PeerLink::Limits limits;
        QHostAddress address = QHostAddress::Any;
        quint16 port = defaultPort;
        // The tool plays each shot to rest at once; the window lets its
        // timer run it.
        bool finishShotsAtOnce = false;
        int resumeMs = NetworkGame::resumeMs;
    };

    // The host lays `setupText` (empty: the default rack) and listens.
    static NetworkGame* host(Game& game, const std::string& setupText, const Options& options,
                             Hooks hooks, QObject* parent);
    // The joiner connects to `host`.
    static NetworkGame* join(Game& game, const QString& host, const PairingCode& code,
                             const Options& options, Hooks hooks, QObject* parent);
    ~NetworkGame() override;

    // The setup file's text the host sends, read as the game reads the file:
    // empty when it is missing; an error when it is over the limit.
    static std::optional<std::string> setupTextOf(const std::string& fileName, QString& error);

    Role role() const { return ownRole; }
    Phase phase() const { return currentPhase; }
    int localPlayer() const { return ownRole == Role::Host ? 1 : 2; }
    const PairingCode& code() const { return pairing; }
    // The port the host listens on (the one asked, or the system's choice
    // for port 0).
    quint16 port() const;
    // The text of the bottom-left corner.
    const QString& cornerText() const { return corner; }
    // The shots since the table was laid, and the operations played.
    int shots() const { return shotCount; }
    const std::vector<Operation>& operations() const { return log; }
    std::uint32_t seed() const { return tableSeed; }
    const std::string& setupText() const { return tableText; }
    std::uint64_t bytesSent() const { return sentBytes; }
    bool connected() const { return link != nullptr && link->isEncrypted(); }

    // Whether this side's player may aim, set the strength or shoot now:
    // their turn, at rest, both tables agreeing.
    bool mayPlay() const;
    // The player's own operations: applied to the game and sent, or
    // refused (false) when mayPlay() is false.
    bool turn(float angle);
    bool releaseStrength(int strength);
    bool shoot();
    // The Restart button: asks, or agrees when the other side asked.
    void askRestart();
    // Closes the connection, telling the other side.
    void leave();

private:
    NetworkGame(Game& game, Role role, const PairingCode& code, const Options& options, Hooks hooks,
                QObject* parent);

    void subStepDone() override;

    void layTable(const std::string& text, std::uint32_t seed);
    void relayTable();
    void sendTable();
    void sendReady();
    void adoptLink(PeerLink* newLink);
    void refuse(PeerLink* other);
    void received(const Message& message);
    void receivedHello(const Message& message);
    void receivedTable(const Message& message);
    void receivedReady(const Message& message);
    void receivedOperations(const Message& message);
    void receivedHash(const Message& message);
    void receivedRestart();
    void linkClosed(const QString& reason, PeerLink::Ending ending);
    void failedHandshake(const QString& reason);

    bool mayApply(int player) const;
    void apply(const Operation& operation, bool replaying);
    void queue(const Operation& operation);
    void flush();
    void send(const Message& message);
    void compareHashes();
    void stopDiffering(int shot);
    void breakWith(const QString& reason);
    void setCorner(const QString& text);
    QString peerName() const;
    QString waitingText() const;

    Game& game;
    Role ownRole;
    PairingCode pairing;
    Options options;
    Hooks hooks;
    TableServer* server = nullptr;
    PeerLink* link = nullptr;
    Phase currentPhase = Phase::Waiting;
    QString corner;

    std::string tableText;
    std::uint32_t tableSeed = 0;
    std::vector<Operation> log;
    int shotCount = 0;
    bool shotRunning = false;
    // The last shot both tables agree on; -1 before the table is agreed.
    int agreedShot = -1;
    std::optional<std::uint64_t> localHash;
    std::optional<std::uint64_t> peerHash;
    bool readyOwed = false;
    bool localWantsRestart = false;
    bool peerWantsRestart = false;

    std::vector<Operation> pending;
    QTimer* flushTimer;
    QElapsedTimer sinceSend;
    QTimer* resumeTimer;
    std::uint64_t sentBytes = 0;
};
