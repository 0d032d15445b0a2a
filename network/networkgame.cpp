/*
 * Keeps two copies of one game in step by exchanging the players' operations and comparing hashes
 * of the balls. The host sends its table's text, seed and log of operations; the joiner lays and
 * replays the same, and matching Ready messages open play. Local input is then checked, applied
 * and queued in batches, while the peer's messages enter through received(). Each stroke raises
 * shotCount, and no further operation is taken until both hashes match and agreedShot catches up.
 * A message that does not fit the current phase closes the link.
 */
#include "network/networkgame.h"

#include "game/game.h"
#include "game/gameview.h"
#include "game/rackrandom.h"
#include "game/setupfile/setupfile.h"
#include "game/statehash.h"
#include "network/messageformat.h"
#include "network/tableserver.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

Message ofType(Message::Type type)
{
    Message message;
    message.type = type;
    return message;
}

} // namespace

NetworkGame::NetworkGame(Game& game, Role role, const PairingCode& code, const Options& options,
                         Hooks hooks, QObject* parent)
    : QObject(parent), game(game), ownRole(role), pairing(code), options(options),
      hooks(std::move(hooks)), flushTimer(new QTimer(this)), resumeTimer(new QTimer(this))
{
    flushTimer->setSingleShot(true);
    connect(flushTimer, &QTimer::timeout, this, &NetworkGame::flush);
    resumeTimer->setSingleShot(true);
    resumeTimer->setInterval(options.resumeMs);
    // Only the host ever starts this timer, in linkClosed(), so server is set when it fires. The
    // wait is divided as floating point: 90000 ms is shown as 1.5 minutes.
    connect(resumeTimer, &QTimer::timeout, this, [this] {
        server->close();
        currentPhase = Phase::Over;
        setCorner(QStringLiteral("Player 2 did not come back within %1 minutes")
                      .arg(this->options.resumeMs / 60000.0));
    });
    sinceSend.start();
    // The destructor undoes this registration, so the game must outlive this object.
    game.observers.add(*this);
}

NetworkGame::~NetworkGame()
{
    game.observers.remove(*this);
}

NetworkGame* NetworkGame::host(Game& game, const std::string& setupText, const Options& options,
                               Hooks hooks, QObject* parent)
{
    auto* network = new NetworkGame(game, Role::Host, PairingCode::generate(), options,
                                    std::move(hooks), parent);
    // The table is laid before the server listens, so that a joiner's Hello finds the text, seed
    // and game ready to send.
    network->layTable(setupText, RackRandom::clockSeconds());
    network->server = new TableServer(network->pairing.key(), options.limits, network);
    network->server->setAcceptHandler([network](PeerLink* link) { network->adoptLink(link); });
    if (!network->server->listen(options.address, options.port)) {
        // The object is returned even when listening fails; the caller learns of it from the Over
        // phase and the corner text, not from a null pointer.
        network->currentPhase = Phase::Over;
        network->setCorner(QStringLiteral("cannot listen on port %1: %2")
                               .arg(options.port)
                               .arg(network->server->errorString()));
        return network;
    }
    network->setCorner(network->waitingText());
    return network;
}

NetworkGame* NetworkGame::join(Game& game, const QString& host, const PairingCode& code,
                               const Options& options, Hooks hooks, QObject* parent)
{
    auto* network = new NetworkGame(game, Role::Joiner, code, options, std::move(hooks), parent);
    // Until the host's table comes, nothing is played.
    network->setCorner(QStringLiteral("joining %1:%2").arg(host).arg(options.port));
    network->adoptLink(
        PeerLink::connectTo(host, options.port, code.key(), options.limits, network));
    return network;
}

std::optional<std::string> NetworkGame::setupTextOf(const std::string& fileName, QString& error)
{
    SetupFile file(fileName);
    if (!file.isOpen()) {
        // A file that does not open counts as an empty text, not as an error; nullopt is kept for
        // a file that is too large.
        return std::string();
    }
    std::string text;
    char buffer[4096];
    // The last read usually comes up short and fails, yet its bytes still count. A file of 5000
    // bytes gives 4096, then a failed read with gcount() 904, then 0, which ends the loop.
    while (file.stream().read(buffer, sizeof buffer) || file.stream().gcount() > 0) {
        text.append(buffer, std::size_t(file.stream().gcount()));
        if (text.size() > messageformat::maximumSetupText) {
            error = QStringLiteral("%1 is over %2 bytes, too large to send")
                        .arg(QString::fromStdString(fileName))
                        .arg(messageformat::maximumSetupText);
            return std::nullopt;
        }
    }
    return text;
}

quint16 NetworkGame::port() const
{
    return server ? server->serverPort() : options.port;
}

QString NetworkGame::peerName() const
{
    return ownRole == Role::Host ? QStringLiteral("Player 2") : QStringLiteral("the host");
}

QString NetworkGame::waitingText() const
{
    return QStringLiteral("waiting for Player 2: code ") + pairing.text();
}

void NetworkGame::setCorner(const QString& text)
{
    // An unchanged text calls neither hook, so repeating a state does not announce it twice.
    if (text == corner) {
        return;
    }
    corner = text;
    if (hooks.said) {
        hooks.said(text);
    }
    if (hooks.changed) {
        hooks.changed();
    }
}

// The table, laid as a restart lays it, from the given text and with the
// rack's jitter from the given seed; what was played on the last is
// forgotten.
void NetworkGame::layTable(const std::string& text, std::uint32_t seed)
{
    tableText = text;
    tableSeed = seed;
    game.setup.text = text;
    // The seed is supplied just for this restart, and the source is replaced right after it, so
    // that a later rack does not draw the same jitter. Both sides pass the same seed here.
    RackRandom::setSeedSource([seed] { return unsigned(seed); });
    game.restart();
    RackRandom::setSeedSource(RackRandom::SeedSource());
    game.updateStatus();
    log.clear();
    // Operations still waiting belong to the old table and must not reach the peer after the new
    // one.
    pending.clear();
    flushTimer->stop();
    shotCount = 0;
    shotRunning = false;
    // With shotCount at 0, -1 keeps mayApply() false until a matching Ready sets agreedShot to 0.
    agreedShot = -1;
    localHash.reset();
    peerHash.reset();
    localWantsRestart = false;
    peerWantsRestart = false;
    if (hooks.tableLaid) {
        hooks.tableLaid();
    }
}

void NetworkGame::adoptLink(PeerLink* newLink)
{
    // The link is taken before its handshake is done, so a second joiner is refused even while the
    // first is still shaking hands. linkClosed() frees the place.
    if (link) {
        refuse(newLink);
        return;
    }
    link = newLink;
    link->setPeerName(peerName());
    PeerLink::Handlers handlers;
    handlers.encrypted = [this] {
        if (ownRole == Role::Joiner) {
            // Set before the Hello goes out, because receivedTable() accepts the first table only
            // in this phase. The host sends nothing here: it waits for the Hello.
            currentPhase = Phase::Laying;
            Message hello = ofType(Message::Type::Hello);
            hello.version = messageformat::protocolVersion;
            send(hello);
            setCorner(QStringLiteral("joined; laying the host's table"));
        }
    };
    handlers.message = [this](const Message& message) { received(message); };
    handlers.closed = [this](const QString& reason, PeerLink::Ending ending) {
        linkClosed(reason, ending);
    };
    link->setHandlers(std::move(handlers));
}

// A second player while one is at the table: told so once the handshake
// shows they know the code, and closed.
void NetworkGame::refuse(PeerLink* other)
{
    other->setPeerName(QStringLiteral("a second player"));
    PeerLink::Handlers handlers;
    handlers.encrypted = [other] {
        other->close(QStringLiteral("a player is already at the table"));
    };
    // These handlers leave link and the phase of the running game alone, but a wrong code given
    // here still counts towards the server's limit of failures.
    handlers.closed = [this](const QString& reason, PeerLink::Ending ending) {
        if (ending == PeerLink::Ending::Handshake) {
            failedHandshake(reason);
        }
    };
    other->setHandlers(std::move(handlers));
}

void NetworkGame::failedHandshake(const QString& reason)
{
    if (!server) {
        return;
    }
    server->noteFailedHandshake();
    if (hooks.said) {
        hooks.said(QStringLiteral("a joiner failed the handshake: ") + reason);
    }
    // While a player is connected, reaching the limit does not end the game; linkClosed() asks the
    // server again when that player goes.
    if (server->refusesJoiners() && !connected()) {
        currentPhase = Phase::Over;
        setCorner(QStringLiteral("%1 failed handshakes: no more joiners taken")
                      .arg(TableServer::maximumFailures));
    }
}

void NetworkGame::linkClosed(const QString& reason, PeerLink::Ending ending)
{
    // Cleared first, so that adoptLink() can take the next joiner and send() does nothing
    // meanwhile.
    link = nullptr;
    // The host loses nothing by this: apply() has also put these operations in the log, which
    // sendTable() sends whole to a joiner who returns.
    pending.clear();
    flushTimer->stop();
    if (ownRole == Role::Joiner) {
        currentPhase = Phase::Over;
        // This is the very text leave() closes with; a change there has to be made here and in the
        // host's test below.
        if (reason == QLatin1String("left")) {
            setCorner(QStringLiteral("host left"));
        } else if (ending == PeerLink::Ending::Handshake || ending == PeerLink::Ending::Lost) {
            setCorner(reason);
        } else {
            setCorner(QStringLiteral("disconnected: ") + reason);
        }
        return;
    }
    if (ending == PeerLink::Ending::Handshake) {
        failedHandshake(reason);
        // A failed handshake neither changes the phase, unless the limit is reached, nor restarts
        // resumeTimer, so wrong codes do not lengthen the wait for the player who left.
        return;
    }
    if (currentPhase == Phase::Over) {
        return;
    }
    if (currentPhase != Phase::Differ) {
        currentPhase = Phase::Waiting;
    }
    // With no more joiners taken, nobody could come back, so the game ends at once instead of
    // waiting for the timer.
    if (server->refusesJoiners()) {
        currentPhase = Phase::Over;
        setCorner(QStringLiteral("Player 2 left: %1").arg(reason));
        return;
    }
    resumeTimer->start();
    if (reason == QLatin1String("left")) {
        setCorner(QStringLiteral("Player 2 left; waiting with the same code ") + pairing.text());
    } else {
        if (hooks.said) {
            hooks.said(QStringLiteral("disconnected: ") + reason);
        }
        setCorner(QStringLiteral("disconnected: %1; waiting with the same code %2")
                      .arg(reason, pairing.text()));
    }
}

void NetworkGame::breakWith(const QString& reason)
{
    if (link) {
        // The phase is left as it is here; linkClosed() changes it when the link reports its end.
        link->close(reason);
    }
}

void NetworkGame::send(const Message& message)
{
    if (!link) {
        return;
    }
    // The operations waiting go first, so that the other side has every
    // shot before the hash that follows it.
    if (message.type != Message::Type::Operations && !pending.empty()) {
        // flush() writes to the link directly, not through send(), so this does not recurse.
        flush();
    }
    sentBytes += std::uint64_t(link->send(message));
}

void NetworkGame::received(const Message& message)
{
    switch (message.type) {
    case Message::Type::Hello:
        receivedHello(message);
        return;
    case Message::Type::Table:
        receivedTable(message);
        return;
    case Message::Type::Ready:
        receivedReady(message);
        return;
    case Message::Type::Operations:
        receivedOperations(message);
        return;
    case Message::Type::Hash:
        receivedHash(message);
        return;
    case Message::Type::Restart:
        receivedRestart();
        return;
    case Message::Type::Goodbye:
    case Message::Type::Ping:
        return;
    }
}

void NetworkGame::receivedHello(const Message& message)
{
    // A second Hello on the same link fails this test too, since the first one moved the phase on
    // to Laying.
    if (ownRole != Role::Host || currentPhase != Phase::Waiting) {
        breakWith(peerName() + QStringLiteral(" said hello out of turn"));
        return;
    }
    if (message.version != messageformat::protocolVersion) {
        breakWith(QStringLiteral("a different version of the game"));
        return;
    }
    resumeTimer->stop();
    currentPhase = Phase::Laying;
    sendTable();
}

// The table, the operations played on it and, once the balls rest, the
// host's count of shots and hash.
void NetworkGame::sendTable()
{
    Message table = ofType(Message::Type::Table);
    table.seed = tableSeed;
    table.setupText = tableText;
    send(table);
    // A log of 10000 operations goes out as 4096, 4096 and 1808. An empty log sends no batch,
    // which matters because the reader rejects a count of zero.
    for (std::size_t at = 0; at < log.size(); at += messageformat::maximumOperations) {
        Message batch = ofType(Message::Type::Operations);
        const std::size_t count = std::min(messageformat::maximumOperations, log.size() - at);
        batch.operations.assign(log.begin() + std::ptrdiff_t(at),
                                log.begin() + std::ptrdiff_t(at + count));
        send(batch);
    }
    // If the host's last shot is still rolling, its hash would not be that of the resting table,
    // so the Ready stays owed until subStepDone() sees the balls at rest.
    readyOwed = true;
    if (!game.ballsMoving) {
        sendReady();
    }
    setCorner(QStringLiteral("Player 2 joined; laying the table"));
}

void NetworkGame::sendReady()
{
    readyOwed = false;
    Message ready = ofType(Message::Type::Ready);
    ready.shot = std::uint32_t(shotCount);
    ready.hash = StateHash::of(game.balls);
    send(ready);
}

void NetworkGame::receivedTable(const Message& message)
{
    // A table in mid-game is accepted only if this side has asked for or agreed to a restart; the
    // host cannot replace the table alone.
    const bool restarting = currentPhase != Phase::Laying && localWantsRestart;
    if (ownRole != Role::Joiner || (currentPhase != Phase::Laying && !restarting)) {
        breakWith(peerName() + QStringLiteral(" sent a table out of turn"));
        return;
    }
    currentPhase = Phase::Laying;
    layTable(message.setupText, message.seed);
}

void NetworkGame::receivedReady(const Message& message)
{
    // The joiner's Ready answers the host's, so one that arrives while the host still owes its own
    // is out of turn.
    if (currentPhase != Phase::Laying || (ownRole == Role::Host && readyOwed)) {
        breakWith(peerName() + QStringLiteral(" said ready out of turn"));
        return;
    }
    const std::uint64_t hash = StateHash::of(game.balls);
    // The joiner answers before comparing, so that the host gets its count and hash, and can reach
    // the same verdict, even when the tables differ.
    if (ownRole == Role::Joiner) {
        sendReady();
    }
    if (int(message.shot) != shotCount || message.hash != hash) {
        stopDiffering(shotCount);
        return;
    }
    // After a resume this is the number of replayed shots, not 0: with seven shots in the log,
    // both counts stand at 7 and play goes on from there.
    agreedShot = shotCount;
    currentPhase = Phase::Playing;
    setCorner(ownRole == Role::Host
                  ? QStringLiteral("playing with Player 2 (code %1)").arg(pairing.text())
                  : QStringLiteral("playing with the host"));
}

bool NetworkGame::mayApply(int player) const
{
    // The last condition closes the gap between the balls coming to rest here and the peer's hash
    // arriving: shotCount is already one ahead of agreedShot then.
    return currentPhase == Phase::Playing && connected() && game.currentPlayer == player &&
           !game.ballsMoving && !game.isOver() && agreedShot == shotCount;
}

bool NetworkGame::mayPlay() const
{
    return mayApply(localPlayer());
}

void NetworkGame::receivedOperations(const Message& message)
{
    // The log holds both players' operations, so the check of whose turn it is does not apply
    // while the joiner replays it.
    const bool replaying = ownRole == Role::Joiner && currentPhase == Phase::Laying;
    for (const Operation& operation : message.operations) {
        // Players are 1 and 2, so 3 minus one gives the other. The check is made for each
        // operation, since a stroke ends the turn: anything after it in the same batch breaks the
        // link, while those before it stay applied.
        if (!replaying && !mayApply(3 - localPlayer())) {
            breakWith(peerName() + QStringLiteral(" played out of turn"));
            return;
        }
        apply(operation, replaying);
        if (!replaying && hooks.applied) {
            hooks.applied(operation);
        }
    }
}

// The game operations a player's own input makes. A stroke from rest is
// the next shot; a replayed shot runs to rest at once.
void NetworkGame::apply(const Operation& operation, bool replaying)
{
    // Local, remote and replayed operations all pass here, so the log keeps the order in which
    // they acted on the table.
    log.push_back(operation);
    switch (operation.kind) {
    case Operation::Kind::Turn:
        game.rotateCue(operation.angle);
        return;
    case Operation::Kind::Strength:
        game.setStrength(operation.strengthValue);
        return;
    case Operation::Kind::Shot:
        if (game.ballsMoving || game.isOver()) {
            return;
        }
        if (hooks.shotStarting) {
            hooks.shotStarting(game.currentPlayer);
        }
        // The count, the flag and the cleared hashes must be in place before shoot(): a shot
        // finished at once reaches subStepDone() inside the calls below, and that reads
        // shotRunning and sets localHash.
        ++shotCount;
        shotRunning = true;
        localHash.reset();
        peerHash.reset();
        game.shoot();
        if (replaying || options.finishShotsAtOnce) {
            // Called while the balls roll, shoot() brings the shot to rest at once, which is why a
            // Shot operation is ignored above while they move.
            game.shoot();
        }
        return;
    }
}

bool NetworkGame::turn(float angle)
{
    if (!mayPlay()) {
        return false;
    }
    const Operation operation = Operation::turn(angle);
    // Applied at once, without waiting for the peer; only the sending is delayed. A false result
    // means that nothing was changed or queued.
    apply(operation, false);
    queue(operation);
    return true;
}

bool NetworkGame::releaseStrength(int strength)
{
    if (!mayPlay()) {
        return false;
    }
    const Operation operation = Operation::strength(strength);
    apply(operation, false);
    queue(operation);
    return true;
}

bool NetworkGame::shoot()
{
    if (!mayPlay()) {
        return false;
    }
    const Operation operation = Operation::shot();
    // Queued first: a shot run to rest at once sends its hash at its end,
    // and the stroke must go before it.
    queue(operation);
    apply(operation, false);
    return true;
}

void NetworkGame::queue(const Operation& operation)
{
    pending.push_back(operation);
    // A running timer is not restarted, so a steady drag of the cue cannot put its batch off again
    // and again.
    if (!flushTimer->isActive()) {
        // Waits only for what is left of the interval. Were it 50 ms, a batch sent 20 ms ago would
        // mean waiting 30, and one sent 80 ms ago would mean 0.
        flushTimer->start(std::max<qint64>(0, sendIntervalMs - sinceSend.elapsed()));
    }
}

void NetworkGame::flush()
{
    flushTimer->stop();
    if (pending.empty() || !link) {
        pending.clear();
        return;
    }
    for (std::size_t at = 0; at < pending.size(); at += messageformat::maximumOperations) {
        Message batch = ofType(Message::Type::Operations);
        const std::size_t count = std::min(messageformat::maximumOperations, pending.size() - at);
        batch.operations.assign(pending.begin() + std::ptrdiff_t(at),
                                pending.begin() + std::ptrdiff_t(at + count));
        sentBytes += std::uint64_t(link->send(batch));
    }
    pending.clear();
    // Only batches of operations restart this clock; other messages do not delay the next batch.
    sinceSend.restart();
}

// Every sub-step of a shot: the first at rest ends it.
void NetworkGame::subStepDone()
{
    if (!shotRunning || game.ballsMoving) {
        return;
    }
    shotRunning = false;
    const std::uint64_t hash = StateHash::of(game.balls);
    if (currentPhase == Phase::Laying) {
        // A replayed shot, or the host's last one during a resume.
        if (ownRole == Role::Host && readyOwed) {
            sendReady();
        }
        // Replayed shots send no Hash of their own: the Ready exchange compares the table after
        // the last of them.
        return;
    }
    localHash = hash;
    Message message = ofType(Message::Type::Hash);
    message.shot = std::uint32_t(shotCount);
    message.hash = hash;
    // If the peer has gone, this sends nothing and agreedShot stays behind; the Ready exchange
    // after a resume brings it level.
    send(message);
    if (hooks.shotEnded) {
        hooks.shotEnded(shotCount, hash);
    }
    compareHashes();
    if (hooks.changed) {
        hooks.changed();
    }
}

void NetworkGame::receivedHash(const Message& message)
{
    // The peer's hash may come before this side's balls rest, but not before the stroke, as send()
    // flushes operations first. A second hash for one shot, or one for a shot already agreed, is
    // refused.
    if (currentPhase != Phase::Playing || int(message.shot) != shotCount || peerHash ||
        agreedShot == shotCount) {
        breakWith(peerName() + QStringLiteral(" sent a hash out of turn"));
        return;
    }
    peerHash = message.hash;
    compareHashes();
}

void NetworkGame::compareHashes()
{
    // Called after either hash is set; whichever comes second makes the comparison.
    if (!localHash || !peerHash) {
        return;
    }
    if (*localHash != *peerHash) {
        stopDiffering(shotCount);
        return;
    }
    agreedShot = shotCount;
    if (hooks.changed) {
        hooks.changed();
    }
}

void NetworkGame::stopDiffering(int shot)
{
    // The link is kept open, so the players can still agree on a restart, which lays a fresh table
    // on both sides.
    currentPhase = Phase::Differ;
    const std::string text = "the two tables differ after shot " + std::to_string(shot);
    game.glWidget->setStatusText(text);
    if (hooks.said) {
        hooks.said(QString::fromStdString(text));
    }
    if (hooks.changed) {
        hooks.changed();
    }
}

void NetworkGame::askRestart()
{
    if (!connected() || currentPhase == Phase::Laying || localWantsRestart) {
        return;
    }
    localWantsRestart = true;
    // When the host is the one agreeing, the new table is itself the answer and no Restart is
    // sent. A joiner who agrees has to send one, since only the host lays the new table.
    if (ownRole == Role::Host && peerWantsRestart) {
        relayTable();
        return;
    }
    send(ofType(Message::Type::Restart));
    if (!peerWantsRestart) {
        setCorner(QStringLiteral("Player %1 asks to restart: waiting for %2")
                      .arg(localPlayer())
                      .arg(ownRole == Role::Host ? QStringLiteral("Player 2")
                                                 : QStringLiteral("Player 1")));
    }
}

void NetworkGame::receivedRestart()
{
    if (peerWantsRestart || currentPhase == Phase::Laying) {
        breakWith(peerName() + QStringLiteral(" asked to restart out of turn"));
        return;
    }
    peerWantsRestart = true;
    // Both sides have asked, perhaps with requests that crossed. The host lays the table now; the
    // joiner just waits for it to arrive.
    if (localWantsRestart) {
        if (ownRole == Role::Host) {
            relayTable();
        }
        return;
    }
    setCorner(
        QStringLiteral("Player %1 asks to restart: press Restart to agree").arg(3 - localPlayer()));
}

// Both agreed: the host lays a new table and sends it as at a join.
void NetworkGame::relayTable()
{
    // The text stays and the seed is new. layTable() also empties the log and clears both wishes
    // to restart, so the table goes out without old operations.
    layTable(tableText, RackRandom::clockSeconds());
    currentPhase = Phase::Laying;
    sendTable();
}

void NetworkGame::leave()
{
    if (link) {
        link->close(QStringLiteral("left"));
    }
}
