// A game between two computers, on the loopback address: this process's
// window hosts it and the table tool's peer plays Player 2 as a separate
// process. Every shot's hashes agree on both sides, the peer prints the
// same hashes as the window's table, and the operations that crossed,
// played again in one game without a network, give the same table and
// outcome.

#include "app/globalgame.h"
#include "game/rackrandom.h"
#include "game/statehash.h"
#include "network/networkgame.h"
#include "tests/support/recordingview.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSlider>
#include <QtTest>

#include <memory>

// The host lays the default rack with a seed of its own.
Game game(GameSetup::noFile);

namespace {

void clickRight(GLWidget* view)
{
    const QPoint centre = view->rect().center();
    QTest::mousePress(view, Qt::RightButton, {}, centre);
    QTest::mouseRelease(view, Qt::RightButton, {}, centre);
}

// Player 1 aims with a drag, releases the slider at `strength` and strikes.
void playerOneShoots(ViewScene& scene, int pixels, int strength)
{
    QPoint position(200, 200);
    QTest::mousePress(scene.view, Qt::LeftButton, {}, position);
    for (int step = 0; step < 4; ++step) {
        position.rx() += pixels;
        QMouseEvent move(QEvent::MouseMove, position, scene.view->mapToGlobal(position),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(scene.view, &move);
    }
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, position);
    QSlider* slider = scene.window.ui.strengthSlider;
    slider->setValue(strength - 1);
    emit slider->sliderReleased();
    clickRight(scene.view);
}

// The operations played on one table without a network: each shot run to
// rest at once.
std::unique_ptr<Game> replay(const NetworkGame& network, RecordingView& view)
{
    auto replayed = std::make_unique<Game>(GameSetup::noFile);
    Game& played = *replayed;
    played.glWidget = &view;
    played.setup.text = network.setupText();
    const std::uint32_t seed = network.seed();
    RackRandom::setSeedSource([seed] { return unsigned(seed); });
    played.restart();
    RackRandom::setSeedSource(RackRandom::SeedSource());
    for (const Operation& operation : network.operations()) {
        switch (operation.kind) {
        case Operation::Kind::Turn:
            played.rotateCue(operation.angle);
            break;
        case Operation::Kind::Strength:
            played.setStrength(operation.strengthValue);
            break;
        case Operation::Kind::Shot:
            played.shoot();
            played.shoot();
            break;
        }
    }
    return replayed;
}

// The game as it stands is the one its operations give without a network.
void checkReplay(const NetworkGame& network)
{
    RecordingView view;
    const std::unique_ptr<Game> replayed = replay(network, view);
    QCOMPARE(StateHash::of(replayed->balls), StateHash::of(game.balls));
    QCOMPARE(replayed->groupState, game.groupState);
    QCOMPARE(replayed->currentPlayer, game.currentPlayer);
    QCOMPARE(replayed->isOver(), game.isOver());
}

} // namespace

class NetworkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void gameWithTheToolsPeer();
};

void NetworkWindowTest::gameWithTheToolsPeer()
{
    ViewScene scene;
    QVERIFY(scene.show());
    NetworkGame::Options options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    std::vector<std::uint64_t> hostHashes;
    NetworkGame::Hooks hooks;
    hooks.changed = [&scene] { scene.view->updateGL(); };
    hooks.tableLaid = [&scene] { scene.view->networkTableLaid(); };
    hooks.shotEnded = [&hostHashes](int, std::uint64_t hash) { hostHashes.push_back(hash); };
    std::unique_ptr<NetworkGame> network(
        NetworkGame::host(game, std::string(), options, std::move(hooks), nullptr));
    scene.view->setNetworkGame(network.get());
    QVERIFY(network->cornerText().startsWith(QStringLiteral("waiting for Player 2: code ")));

    QProcess peer;
    peer.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
               {QStringLiteral("join"), QStringLiteral("127.0.0.1:%1").arg(network->port()),
                network->code().text(), QStringLiteral("--player"), QStringLiteral("random")});
    QTRY_COMPARE_WITH_TIMEOUT(network->phase(), NetworkGame::Phase::Playing, 30000);
    // A game that ends before its twentieth shot is checked, then both
    // restart (the host asks, the peer agrees) and play another.
    QDeadlineTimer deadline(150000);
    int hostShots = 0;
    for (int games = 0; games < 5 && network->shots() < 20; ++games) {
        if (games > 0) {
            checkReplay(*network);
            QMetaObject::invokeMethod(scene.view, "restartSlot");
            QTRY_VERIFY_WITH_TIMEOUT(
                network->phase() == NetworkGame::Phase::Playing && network->shots() == 0, 30000);
        }
        while (network->shots() < 20 && !game.isOver() && !deadline.hasExpired()) {
            if (network->mayPlay()) {
                playerOneShoots(scene, 7 + 13 * (hostShots % 5), 20 + 7 * (hostShots % 6));
                ++hostShots;
                QVERIFY(game.ballsMoving);
            } else if (game.ballsMoving) {
                // Either player's shot is finished at once on this side.
                clickRight(scene.view);
            } else if (game.currentPlayer == 2) {
                // The player not to shoot takes no aim and strikes nothing.
                const Vector cue = game.cue.getDirection();
                playerOneShoots(scene, 30, 50);
                QVERIFY(game.cue.getDirection() == cue);
                QVERIFY(!game.ballsMoving);
            }
            QTest::qWait(10);
        }
        QVERIFY(!deadline.hasExpired());
        QTRY_VERIFY_WITH_TIMEOUT(network->mayPlay() || game.isOver() ||
                                     (game.currentPlayer == 2 && !game.ballsMoving),
                                 30000);
        QCOMPARE(network->phase(), NetworkGame::Phase::Playing);
    }
    QVERIFY(hostShots >= 1);
    QVERIFY(network->shots() >= 20);

    // The peer may have struck once more: after the host leaves, that shot
    // ends here too.
    network->leave();
    QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QProcess::NotRunning, 30000);
    if (game.ballsMoving) {
        clickRight(scene.view);
    }
    QVERIFY(!game.ballsMoving);
    checkReplay(*network);
    const QString printed = QString::fromUtf8(peer.readAllStandardOutput());
    QCOMPARE(peer.exitCode(), 0);
    // The peer printed every shot's hash; they are the window's.
    QStringList peerHashes;
    const QRegularExpression hashLine(QStringLiteral("state-hash: ([0-9a-f]{16})"));
    for (const QRegularExpressionMatch& match : hashLine.globalMatch(printed)) {
        peerHashes.append(match.captured(1));
    }
    // A stroke the peer struck as the host left may not have reached it.
    QVERIFY(peerHashes.size() == int(hostHashes.size()) ||
            peerHashes.size() == int(hostHashes.size()) + 1);
    QVERIFY(hostHashes.size() >= 20);
    for (std::size_t i = 0; i < hostHashes.size(); ++i) {
        QCOMPARE(peerHashes[int(i)], QString::fromStdString(StateHash::toText(hostHashes[i])));
    }
}

QTEST_MAIN(NetworkWindowTest)
#include "networkwindowtest.moc"
