// The aiming guide's prediction: the first contact it finds on a copy of
// the table is the one the shot then makes, to the last bit of the white
// ball's centre, and the game it looked at is left exactly as it was.

#include "game/aimprediction.h"
#include "game/game.h"
#include "game/gameobserver.h"
#include "tests/support/comparisons.h"
#include "tests/support/recordingview.h"

#include <QtTest>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

// The shot's first contact, as the game reports it, with the white ball's
// centre at that moment.
class ShotContact : public GameObserver {
public:
    explicit ShotContact(const Game& game) : game(game) {}

    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        if (found) {
            return;
        }
        found = true;
        isBallPair = ballPair;
        const int white = static_cast<int>(game.getWhite() - game.balls.data());
        otherIndex = i == white ? other : i;
        const Ball& ball = game.balls[static_cast<std::size_t>(white)];
        whiteCentre = ball.centreAt(time);
    }

    void ballPocketed(const Ball& ball) override
    {
        if (!found && ball.isWhite()) {
            dropped = true;
            dropCentre = ball.getPosition();
        }
    }

    bool found = false;
    bool isBallPair = false;
    int otherIndex = -1;
    Point whiteCentre;
    bool dropped = false;
    Point dropCentre;

private:
    const Game& game;
};

// The centres of the balls numbered `ids` at the end of every sub-step of
// the shot, and where each was found off the table when it dropped.
class BallWays : public GameObserver {
public:
    BallWays(const Game& game, std::vector<int> ids) : game(game), ids(std::move(ids))
    {
        centres.resize(this->ids.size());
        dropCentres.resize(this->ids.size());
    }

    void subStepDone() override
    {
        for (std::size_t k = 0; k < ids.size(); ++k) {
            for (const Ball& ball : game.balls) {
                if (ball.getId() == ids[k]) {
                    centres[k].push_back(ball.getPosition());
                }
            }
        }
    }
    void ballPocketed(const Ball& ball) override
    {
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (ball.getId() == ids[k] && dropCentres[k].empty()) {
                dropCentres[k].push_back(ball.getPosition());
            }
        }
    }

    std::vector<std::vector<Point>> centres;
    // One centre, or none when the ball did not drop.
    std::vector<std::vector<Point>> dropCentres;

private:
    const Game& game;
    std::vector<int> ids;
};

// The table laid, shown in `view`, the cue turned to `heading` degrees and
// set to `strength`.
std::unique_ptr<Game> aimedGame(const QString& table, double heading, int strength,
                                RecordingView& view)
{
    auto game = std::make_unique<Game>(table.toStdString());
    game->glWidget = &view;
    game->rotateCue(static_cast<float>(heading * radiansPerDegree));
    game->setStrength(strength);
    return game;
}

} // namespace

class AimPredictionTest : public QObject {
    Q_OBJECT

private slots:
    void predictsTheShotsFirstContact_data();
    void predictsTheShotsFirstContact();
    void followsBothBallsAsTheShotDoes_data();
    void followsBothBallsAsTheShotDoes();
    void objectBallEndsAtThePocketOrTheCushion_data();
    void objectBallEndsAtThePocketOrTheCushion();
    void nothingWhileBallsMoveOrGameIsOver();
};

void AimPredictionTest::predictsTheShotsFirstContact_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("heading");
    QTest::addColumn<int>("strength");

    const QString tables = QStringLiteral(KESTRUNE_TABLES_DIR "/");
    const QString fixtures = QStringLiteral(KESTRUNE_FIXTURES_DIR "/");
    QTest::newRow("practice, at the black") << tables + "practice.cfg" << 0.0 << 50;
    QTest::newRow("practice, into the corner") << tables + "practice.cfg" << 225.0 << 100;
    QTest::newRow("practice, at the long cushion") << tables + "practice.cfg" << 80.0 << 30;
    // Strength 1 stops the white ball well before anything.
    QTest::newRow("practice, too weak") << tables + "practice.cfg" << 170.0 << 1;
    QTest::newRow("nineball, the break") << tables + "nineball.cfg" << 0.0 << 75;
    QTest::newRow("nineball, thin on the head ball") << tables + "nineball.cfg" << 2.9 << 60;
    QTest::newRow("obstacles") << tables + "obstacles.cfg" << 20.0 << 80;
    QTest::newRow("obstacles, back") << tables + "obstacles.cfg" << 160.0 << 40;
    QTest::newRow("flower") << tables + "flower.cfg" << 45.0 << 90;
    QTest::newRow("quiet table") << fixtures + "window_quiet_table.cfg" << -33.0 << 100;
}

void AimPredictionTest::predictsTheShotsFirstContact()
{
    QFETCH(QString, table);
    QFETCH(double, heading);
    QFETCH(int, strength);

    RecordingView view;
    const std::unique_ptr<Game> aimed = aimedGame(table, heading, strength, view);
    Game& game = *aimed;

    const std::vector<Ball> balls = game.balls;
    const Vector aim = game.cue.getDirection();
    const int events = int(view.events.size());
    const AimPrediction prediction = AimPrediction::of(game);
    QVERIFY(prediction.valid);
    // The game is as it was, and heard nothing from the prediction.
    QVERIFY(game.balls == balls);
    QVERIFY(game.cue.getDirection() == aim);
    QVERIFY(!game.ballsMoving);
    QCOMPARE(int(view.events.size()), events);
    QVERIFY(game.observers.empty());

    ShotContact shot(game);
    game.observers.add(shot);
    game.shoot();
    while (game.ballsMoving && !shot.found && !shot.dropped) {
        game.subStep();
    }
    QCOMPARE(prediction.whitePocketed, shot.dropped);
    if (!shot.found) {
        QCOMPARE(prediction.contact, AimPrediction::Contact::None);
        const Point end = shot.dropped ? shot.dropCentre : game.getWhite()->getPosition();
        QVERIFY2(exactly(prediction.whiteAtContact, end),
                 (describe(prediction.whiteAtContact) + " against " + describe(end)).constData());
        return;
    }
    const AimPrediction::Contact kind =
        shot.isBallPair ? AimPrediction::Contact::Ball : AimPrediction::Contact::Cuboid;
    QCOMPARE(prediction.contact, kind);
    QCOMPARE(prediction.otherIndex, shot.otherIndex);
    QVERIFY2(exactly(prediction.whiteAtContact, shot.whiteCentre),
             (describe(prediction.whiteAtContact) + " against " + describe(shot.whiteCentre))
                 .constData());
    QVERIFY(!prediction.whiteDirection.isNull() || kind == AimPrediction::Contact::Ball);
    if (kind == AimPrediction::Contact::Ball) {
        QVERIFY(!prediction.otherDirection.isNull());
        QVERIFY(std::fabs(prediction.otherDirection.length() - 1.0f) < 1e-5f);
    }
}

void AimPredictionTest::followsBothBallsAsTheShotDoes_data()
{
    predictsTheShotsFirstContact_data();
    const QString cornerPot = QStringLiteral(KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg");
    QTest::newRow("corner pot") << cornerPot << 45.0 << 40;
    QTest::newRow("corner pot, cut into the cushion") << cornerPot << 41.0 << 40;
}

// From the contact on, each path holds the centres the shot's own sub-steps
// give that ball, to the last bit, and a path that drops ends where the
// shot finds the ball off the table.
void AimPredictionTest::followsBothBallsAsTheShotDoes()
{
    QFETCH(QString, table);
    QFETCH(double, heading);
    QFETCH(int, strength);

    RecordingView view;
    const std::unique_ptr<Game> aimed = aimedGame(table, heading, strength, view);
    Game& game = *aimed;
    const AimPrediction prediction = AimPrediction::of(game);
    QVERIFY(prediction.valid);
    if (prediction.contact == AimPrediction::Contact::None) {
        QVERIFY(prediction.whitePath.centres.empty());
        QVERIFY(prediction.otherPath.centres.empty());
        return;
    }
    const bool ballContact = prediction.contact == AimPrediction::Contact::Ball;
    QCOMPARE(prediction.otherPath.centres.empty(), !ballContact);
    std::vector<int> ids{0};
    std::vector<const AimPrediction::Path*> paths{&prediction.whitePath};
    std::vector<Point> starts{prediction.whiteAtContact};
    if (ballContact) {
        ids.push_back(game.balls[static_cast<std::size_t>(prediction.otherIndex)].getId());
        paths.push_back(&prediction.otherPath);
        starts.push_back(prediction.otherCentre);
    }

    BallWays shot(game, ids);
    game.observers.add(shot);
    game.shoot();
    game.shoot();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::vector<Point>& path = paths[k]->centres;
        QVERIFY(path.size() >= 2);
        QVERIFY(exactly(path.front(), starts[k]));
        const std::vector<Point>& real = shot.centres[k];
        // The sub-step of the contact ends at the path's second centre.
        std::size_t at = 0;
        while (at < real.size() && !exactly(real[at], path[1])) {
            ++at;
        }
        const std::size_t middle = path.size() - 2;
        QVERIFY2(at + middle <= real.size() || (middle == 0 && at == real.size()),
                 qPrintable(QStringLiteral("ball %1: sub-steps not found").arg(ids[k])));
        for (std::size_t j = 1; j + 1 < path.size(); ++j) {
            QVERIFY2(exactly(path[j], real[at + j - 1]),
                     qPrintable(QStringLiteral("ball %1, centre %2: ").arg(ids[k]).arg(j) +
                                QString(describe(path[j])) + " against " +
                                QString(describe(real[at + j - 1]))));
        }
        if (paths[k]->dropped) {
            QCOMPARE(shot.dropCentres[k].size(), std::size_t(1));
            QVERIFY(exactly(path.back(), shot.dropCentres[k].front()));
        }
    }
}

void AimPredictionTest::objectBallEndsAtThePocketOrTheCushion_data()
{
    QTest::addColumn<double>("heading");
    QTest::addColumn<bool>("drops");
    QTest::newRow("pot") << 45.0 << true;
    QTest::newRow("miss") << 41.0 << false;
}

// The corner pot's object ball runs into the pocket at (116.84, 58.42) and
// ends there with a drop; cut thinner, it ends on the long cushion beside
// the pocket, its centre a radius from the cushion's face at y = 58.42.
void AimPredictionTest::objectBallEndsAtThePocketOrTheCushion()
{
    QFETCH(double, heading);
    QFETCH(bool, drops);
    Game game(KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg");
    RecordingView view;
    game.glWidget = &view;
    game.rotateCue(static_cast<float>(heading * radiansPerDegree));
    game.setStrength(40);
    const AimPrediction prediction = AimPrediction::of(game);
    QCOMPARE(prediction.contact, AimPrediction::Contact::Ball);
    const AimPrediction::Path& path = prediction.otherPath;
    QCOMPARE(path.dropped, drops);
    const Point end = path.centres.back();
    if (drops) {
        QVERIFY2(end.x > 116.84f || end.y > 58.42f, qPrintable(QString(describe(end))));
        QVERIFY2(std::hypot(end.x - 116.84f, end.y - 58.42f) < 6.0f,
                 qPrintable(QString(describe(end))));
        // The whole way of 28 cm to the pocket, not a short stub.
        const Point start = path.centres.front();
        QVERIFY(std::hypot(end.x - start.x, end.y - start.y) > 25.0f);
    } else {
        QVERIFY2(std::fabs(end.y - (58.42f - 2.86f)) < 0.5f && end.x < 116.84f - 2.86f,
                 qPrintable(QString(describe(end))));
    }
}

void AimPredictionTest::nothingWhileBallsMoveOrGameIsOver()
{
    Game game(KESTRUNE_TABLES_DIR "/practice.cfg");
    RecordingView view;
    game.glWidget = &view;
    game.shoot();
    QVERIFY(game.ballsMoving);
    QVERIFY(!AimPrediction::of(game).valid);
    game.shoot();
    QVERIFY(!game.ballsMoving);
    QVERIFY(AimPrediction::of(game).valid);
    game.groupState = Game::RedWins;
    QVERIFY(!AimPrediction::of(game).valid);
}

QTEST_GUILESS_MAIN(AimPredictionTest)
#include "aimpredictiontest.moc"
