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
#include <string>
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

} // namespace

class AimPredictionTest : public QObject {
    Q_OBJECT

private slots:
    void predictsTheShotsFirstContact_data();
    void predictsTheShotsFirstContact();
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

    Game game(table.toStdString());
    RecordingView view;
    game.glWidget = &view;
    game.rotateCue(static_cast<float>(heading * radiansPerDegree));
    game.setStrength(strength);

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
    QVERIFY(game.observer == nullptr);

    ShotContact shot(game);
    game.observer = &shot;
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
