// Taking moves back and playing them again: the table after a take-back is
// that of a game played only to that point, bit for bit, and a move played
// again gives the table it gave the first time.

#include "game/shothistory.h"
#include "game/game.h"
#include "game/statehash.h"
#include "game/whiteplacement.h"
#include "geometry/angles.h"
#include "geometry/singlemath.h"
#include "tests/support/boxeshash.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A stroke: the cue turned to `heading` (degrees, from +x counter-clockwise)
// or, when `atBall` is a number, towards that ball; then the strength.
struct Stroke {
    float heading;
    int strength;
    int atBall = -1;
};

// practice_pots.cfg's game: the solid, the white in after it, a stroke
// that pots nothing (the turn passes twice), the black with the solids
// cleared: "Red WINS".
const std::vector<Stroke> potsGame = {{90.0f, 40}, {90.0f, 30}, {180.0f, 10}, {0.0f, 60, 8}};

// Everything a take-back gives back, as the player sees it or the next
// shot uses it.
struct Facts {
    std::uint64_t balls = 0;
    std::uint64_t boxes = 0;
    int groupState = 0;
    int currentPlayer = 0;
    int solids = 0;
    int stripes = 0;
    bool flags[3] = {};
    float cue[6] = {};
    std::string label;
    float background[4] = {};

    // The fields that differ from `other`, named; empty when none.
    QString differences(const Facts& other) const
    {
        QStringList names;
        const auto note = [&names](bool same, const char* name) {
            if (!same) {
                names << QString::fromLatin1(name);
            }
        };
        note(balls == other.balls, "balls");
        note(boxes == other.boxes, "boxes");
        note(groupState == other.groupState, "groupState");
        note(currentPlayer == other.currentPlayer, "currentPlayer");
        note(solids == other.solids && stripes == other.stripes, "counts");
        note(std::equal(flags, flags + 3, other.flags), "pocket flags");
        note(std::memcmp(cue, other.cue, sizeof cue) == 0, "cue");
        note(label == other.label, "label");
        note(std::memcmp(background, other.background, sizeof background) == 0, "background");
        return names.join(QStringLiteral(", "));
    }
};

// A game in a view that records what the game shows.
struct Table {
    explicit Table(const std::string& file) : game(file) { game.glWidget = &view; }
    Game game;
    RecordingView view;
};

Facts factsOf(const Table& table)
{
    const Game& game = table.game;
    Facts facts;
    facts.balls = StateHash::of(game.balls);
    facts.boxes = testsupport::boxesHash(game.cuboids);
    facts.groupState = game.groupState;
    facts.currentPlayer = game.currentPlayer;
    facts.solids = game.setup.countOfSolids;
    facts.stripes = game.setup.countOfStripes;
    facts.flags[0] = game.whitePocketed;
    facts.flags[1] = game.opponentBallPocketed;
    facts.flags[2] = game.ownBallPocketed;
    const Point at = game.cue.getPosition();
    const Vector d = game.cue.getDirection();
    const float cue[6] = {at.x, at.y, at.z, d.x, d.y, d.z};
    std::copy(cue, cue + 6, facts.cue);
    // The window's label reads "Player 1" before the game says anything,
    // and the background is black until an outcome colours it.
    facts.label = table.view.statusTexts.empty() ? "Player 1" : table.view.statusTexts.back();
    if (!table.view.clearColors.empty()) {
        const RecordingView::ClearColor c = table.view.clearColors.back();
        const float background[4] = {c.red, c.green, c.blue, c.alpha};
        std::copy(background, background + 4, facts.background);
    } else {
        facts.background[3] = 1.0f;
    }
    return facts;
}

float headingOf(const Game& game)
{
    const Vector d = game.cue.getDirection();
    return std::atan2(d.y, d.x);
}

void aim(Game& game, const Stroke& stroke)
{
    float target = float(double(stroke.heading) * angles::radiansPerDegree);
    if (stroke.atBall >= 0) {
        for (const Ball& ball : game.balls) {
            if (ball.getId() == stroke.atBall) {
                const Point from = game.getWhite()->getPosition();
                const Point to = ball.getPosition();
                target = std::atan2(to.y - from.y, to.x - from.x);
            }
        }
    }
    game.rotateCue(target - headingOf(game));
    game.setStrength(stroke.strength);
}

void toRest(Game& game)
{
    for (int steps = 0; game.ballsMoving && steps < 100000; ++steps) {
        game.timerStep();
    }
}

// Plays the strokes, each recorded first as the window records it.
void play(Table& table, const std::vector<Stroke>& strokes, ShotHistory* history = nullptr)
{
    for (const Stroke& stroke : strokes) {
        aim(table.game, stroke);
        if (history) {
            history->recordShot(table.game);
        }
        table.game.shoot();
        toRest(table.game);
    }
}

// A fresh game of the same file played to the first `shots` strokes and
// aimed for the next, as the table stood just before it was struck.
Facts playedTo(const std::string& file, const std::vector<Stroke>& strokes, int shots)
{
    Table fresh(file);
    play(fresh, std::vector<Stroke>(strokes.begin(), strokes.begin() + shots));
    if (std::size_t(shots) < strokes.size()) {
        aim(fresh.game, strokes[std::size_t(shots)]);
    }
    return factsOf(fresh);
}

const std::string potsFile = testsupport::fixture("practice_pots.cfg");

} // namespace

class ShotHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void theFixtureGameEndsRedWins();
    void takeBacksGiveTheGamePlayedToThatPoint_data();
    void takeBacksGiveTheGamePlayedToThatPoint();
    void playAgainGivesTheFirstResult_data();
    void playAgainGivesTheFirstResult();
    void takeBackDuringAShotStopsIt();
    void aNewShotEndsWhatCouldBePlayedAgain();
    void switchedOffNothingMoves();
    void placementIsTakenBackAndPlayedAgain();
    void freePointsForTheWhite_data();
    void freePointsForTheWhite();
};

// The other cases rely on it: groups, two passes of the turn, the black.
void ShotHistoryTest::theFixtureGameEndsRedWins()
{
    Table table(potsFile);
    play(table, {potsGame[0]});
    QCOMPARE(table.game.groupState, int(Game::ShooterHasSolids));
    QCOMPARE(table.game.currentPlayer, 1);
    play(table, {potsGame[1]});
    QVERIFY(table.game.whitePocketed);
    QCOMPARE(table.game.currentPlayer, 2);
    play(table, {potsGame[2], potsGame[3]});
    QCOMPARE(table.game.groupState, int(Game::RedWins));
    QCOMPARE(table.view.statusTexts.back(), std::string("Red WINS"));
}

void ShotHistoryTest::takeBacksGiveTheGamePlayedToThatPoint_data()
{
    QTest::addColumn<std::string>("file");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("takenBack");

    const std::string rack = testsupport::missingFile();
    QTest::newRow("the black taken back") << potsFile << 4 << 1;
    QTest::newRow("three back, to the groups just taken") << potsFile << 4 << 3;
    QTest::newRow("all, to the table as laid") << potsFile << 4 << 4;
    QTest::newRow("the rack's break") << rack << 1 << 1;
    QTest::newRow("three of the rack's six") << rack << 6 << 3;
    QTest::newRow("more presses than shots") << rack << 2 << 5;
}

void ShotHistoryTest::takeBacksGiveTheGamePlayedToThatPoint()
{
    QFETCH(std::string, file);
    QFETCH(int, played);
    QFETCH(int, takenBack);
    const testsupport::FixedSeed seed(1);
    const std::vector<Stroke> rackStrokes = {{0.0f, 100},  {30.0f, 50}, {-60.0f, 70},
                                             {135.0f, 20}, {10.0f, 90}, {-100.0f, 40}};
    const std::vector<Stroke> strokes(file == potsFile ? potsGame : rackStrokes);

    Table table(file);
    ShotHistory history;
    play(table, std::vector<Stroke>(strokes.begin(), strokes.begin() + played), &history);
    for (int press = 0; press < takenBack; ++press) {
        QCOMPARE(history.takeBack(table.game), press < played);
    }

    const int kept = std::max(0, played - takenBack);
    QCOMPARE(factsOf(table).differences(playedTo(file, strokes, kept)), QString());
    QVERIFY(!table.game.ballsMoving);
}

void ShotHistoryTest::playAgainGivesTheFirstResult_data()
{
    QTest::addColumn<int>("takenBack");
    QTest::newRow("the black") << 1;
    QTest::newRow("all four, again one by one") << 4;
}

void ShotHistoryTest::playAgainGivesTheFirstResult()
{
    QFETCH(int, takenBack);
    Table table(potsFile);
    ShotHistory history;
    std::vector<Facts> after;
    for (const Stroke& stroke : potsGame) {
        play(table, {stroke}, &history);
        after.push_back(factsOf(table));
    }
    for (int press = 0; press < takenBack; ++press) {
        history.takeBack(table.game);
    }
    // Aiming in between does not change the shot played again.
    table.game.rotateCue(1.0f);
    for (int press = 0; press < takenBack; ++press) {
        QVERIFY(history.playAgain(table.game));
        QVERIFY(table.game.ballsMoving);
        toRest(table.game);
        QCOMPARE(factsOf(table).differences(
                     after[std::size_t(int(potsGame.size()) - takenBack + press)]),
                 QString());
    }
    QVERIFY(!history.playAgain(table.game));
}

void ShotHistoryTest::takeBackDuringAShotStopsIt()
{
    Table table(potsFile);
    ShotHistory history;
    play(table, {potsGame[0]}, &history);
    const Facts before = factsOf(table);
    aim(table.game, potsGame[1]);
    const Facts aimed = factsOf(table);
    history.recordShot(table.game);
    table.game.shoot();
    for (int tick = 0; tick < 10; ++tick) {
        table.game.timerStep();
    }
    QVERIFY(table.game.ballsMoving);
    const int stops = table.view.timerStops;

    QVERIFY(history.takeBack(table.game));
    QVERIFY(!table.game.ballsMoving);
    QCOMPARE(table.view.timerStops, stops + 1);
    QCOMPARE(factsOf(table).differences(aimed), QString());
    QVERIFY(!factsOf(table).differences(before).isEmpty());
}

void ShotHistoryTest::aNewShotEndsWhatCouldBePlayedAgain()
{
    Table table(potsFile);
    ShotHistory history;
    play(table, {potsGame[0], potsGame[1]}, &history);
    history.takeBack(table.game);
    QVERIFY(history.canPlayAgain());
    play(table, {potsGame[2]}, &history);
    QVERIFY(!history.canPlayAgain());
    QVERIFY(!history.playAgain(table.game));
    // Back over the new shot lands after the first one.
    QVERIFY(history.takeBack(table.game));
    QVERIFY(factsOf(table).balls == playedTo(potsFile, potsGame, 1).balls);
}

void ShotHistoryTest::switchedOffNothingMoves()
{
    Table table(potsFile);
    ShotHistory history;
    play(table, {potsGame[0]}, &history);
    history.setEnabled(false);
    const Facts now = factsOf(table);
    QVERIFY(!history.takeBack(table.game));
    QCOMPARE(factsOf(table).differences(now), QString());
    // Still recorded, for watching the last shot again.
    QVERIFY(history.beforeLastShot() != nullptr);
    history.setEnabled(true);
    QVERIFY(history.takeBack(table.game));
    QCOMPARE(factsOf(table).differences(playedTo(potsFile, potsGame, 0)), QString());
}

void ShotHistoryTest::placementIsTakenBackAndPlayedAgain()
{
    Table table(potsFile);
    ShotHistory history;
    play(table, {potsGame[0]}, &history);
    const Facts before = factsOf(table);
    const Point spot = WhitePlacement::centreAt(table.game, -50.0f, 30.0f);
    QVERIFY(WhitePlacement::isFree(table.game, spot));
    history.placeWhite(table.game, spot);
    QVERIFY(table.game.getWhite()->getPosition() == spot);
    QVERIFY(table.game.cue.getPosition() == spot);
    const Facts placed = factsOf(table);

    QVERIFY(history.takeBack(table.game));
    QCOMPARE(factsOf(table).differences(before), QString());
    QVERIFY(history.playAgain(table.game));
    QVERIFY(!table.game.ballsMoving);
    QCOMPARE(factsOf(table).differences(placed), QString());
    // The last shot is still the one before the placement.
    QVERIFY(history.beforeLastShot() != nullptr);
    QCOMPARE(history.beforeLastShot()->balls.size(), std::size_t(4));
}

void ShotHistoryTest::freePointsForTheWhite_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("free");

    // practice_pots.cfg: the solid at (0, 25), the black at (50, -40), the
    // stripe at (100, 40), the white at the centre.
    QTest::newRow("open cloth") << 50.0f << 10.0f << true;
    QTest::newRow("its own spot") << 0.0f << 0.0f << true;
    QTest::newRow("just clear of the solid") << 0.0f << 25.0f - 5.73f << true;
    QTest::newRow("overlapping the solid") << 0.0f << 25.0f - 5.7f << false;
    QTest::newRow("on the stripe") << 101.0f << 41.0f << false;
    QTest::newRow("in the +x end cushion") << 118.0f << 0.0f << false;
    QTest::newRow("against the cushion, clear") << 116.84f - 2.86f << 0.0f << true;
    QTest::newRow("in a corner pocket's mouth") << 115.0f << 57.0f << false;
    QTest::newRow("in the middle pocket") << 0.0f << 57.5f << false;
}

void ShotHistoryTest::freePointsForTheWhite()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, free);
    Table table(potsFile);
    QCOMPARE(WhitePlacement::isFree(table.game, WhitePlacement::centreAt(table.game, x, y)), free);
}

QTEST_APPLESS_MAIN(ShotHistoryTest)
#include "shothistorytest.moc"
