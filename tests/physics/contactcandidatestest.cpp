// The candidates of the collision search: the sweep of a small table and
// the grid of a large one find exactly the near pairs with a ball in
// motion that testing every pair finds, whatever the sizes, crowding and
// places of the balls.

#include "physics/contactcandidates.h"
#include "objects/ball.h"
#include "tests/support/seededsequence.h"

#include <QColor>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct Layout {
    int count;
    // Centres fall in a square of this side (cm) around the table's centre.
    float spread;
    float smallestRadius;
    float largestRadius;
    // Share of the balls in motion.
    float moving;
};

std::vector<Ball> layBalls(const Layout& layout, std::uint32_t seed)
{
    testsupport::SeededSequence random(seed);
    std::vector<Ball> balls;
    for (int b = 0; b < layout.count; ++b) {
        const float x = (random.next() - 0.5f) * layout.spread;
        const float y = (random.next() - 0.5f) * layout.spread;
        const float radius =
            layout.smallestRadius + random.next() * (layout.largestRadius - layout.smallestRadius);
        Ball ball(Point(x, y, radius), radius, 1.0f, QColor(50, 0, 0), b % 15 + 1);
        if (random.next() < layout.moving) {
            ball.setVelocity(Vector(random.next() - 0.5f, random.next() - 0.5f, 0.0f));
        }
        balls.push_back(ball);
    }
    return balls;
}

struct Candidates {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> moving;
};

// Every pair in list order, the first ball first.
Candidates fromEveryPair(const std::vector<Ball>& balls)
{
    Candidates result;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (!balls[i].getVelocity().isNull()) {
            result.moving.push_back(static_cast<int>(i));
        }
        for (std::size_t k = i + 1; k < balls.size(); ++k) {
            const bool atRest = balls[i].getVelocity().isNull() && balls[k].getVelocity().isNull();
            if (!atRest && balls[i].isNear(balls[k])) {
                result.pairs.emplace_back(static_cast<int>(i), static_cast<int>(k));
            }
        }
    }
    return result;
}

enum class Way { sweep, grid };

Candidates collected(const std::vector<Ball>& balls, Way way, ContactCandidates& candidates)
{
    if (way == Way::grid) {
        candidates.collectThroughGrid(balls);
    } else {
        candidates.collectBySweep(balls);
    }
    Candidates result;
    for (std::size_t p = 0; p < candidates.pairCount(); ++p) {
        result.pairs.emplace_back(candidates.pair(p).i, candidates.pair(p).k);
    }
    result.moving = candidates.movingBalls();
    return result;
}

Candidates collected(const std::vector<Ball>& balls, Way way)
{
    ContactCandidates candidates;
    return collected(balls, way, candidates);
}

} // namespace

class ContactCandidatesTest : public QObject {
    Q_OBJECT

private slots:
    void gridFindsEveryPair_data();
    void gridFindsEveryPair();
    void strayCentres();
    void keptOrderOfAnotherTable();
    void afterContact_data();
    void afterContact();
};

void ContactCandidatesTest::gridFindsEveryPair_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("spread");
    QTest::addColumn<float>("smallestRadius");
    QTest::addColumn<float>("largestRadius");
    QTest::addColumn<float>("moving");
    // The first `wide` balls get radius `wideRadius`, far wider than the
    // rest: the grid keeps up to eight such balls apart from its cells.
    QTest::addColumn<int>("wide");
    QTest::addColumn<float>("wideRadius");

    QTest::newRow("a rack's balls, crowded") << 200 << 60.0f << 2.86f << 2.86f << 0.5f << 0 << 0.0f;
    QTest::newRow("small balls on the whole table")
        << 3000 << 110.0f << 0.5f << 0.6f << 0.3f << 0 << 0.0f;
    QTest::newRow("every ball in motion") << 500 << 100.0f << 1.0f << 3.0f << 1.0f << 0 << 0.0f;
    QTest::newRow("one large ball among tiny ones")
        << 800 << 50.0f << 0.01f << 0.02f << 0.5f << 1 << 6.0f;
    QTest::newRow("a rack's ball among thousands of small ones")
        << 3000 << 110.0f << 0.2f << 0.25f << 0.5f << 1 << 2.86f;
    QTest::newRow("eight wide balls") << 2000 << 100.0f << 0.2f << 0.3f << 0.5f << 8 << 2.86f;
    QTest::newRow("more wide balls than are kept apart")
        << 2000 << 100.0f << 0.2f << 0.3f << 0.5f << 12 << 2.86f;
    QTest::newRow("a ball wider than the table")
        << 500 << 100.0f << 0.5f << 0.6f << 0.5f << 1 << 300.0f;
    QTest::newRow("sizes a hundredfold apart")
        << 800 << 80.0f << 0.05f << 5.0f << 0.5f << 0 << 0.0f;
    QTest::newRow("beyond the table") << 400 << 600.0f << 2.0f << 8.0f << 0.5f << 0 << 0.0f;
    QTest::newRow("wide balls beyond the table")
        << 400 << 600.0f << 2.0f << 3.0f << 0.5f << 4 << 40.0f;
    QTest::newRow("all at rest") << 300 << 40.0f << 2.86f << 2.86f << 0.0f << 0 << 0.0f;
}

void ContactCandidatesTest::gridFindsEveryPair()
{
    QFETCH(int, count);
    QFETCH(float, spread);
    QFETCH(float, smallestRadius);
    QFETCH(float, largestRadius);
    QFETCH(float, moving);
    QFETCH(int, wide);
    QFETCH(float, wideRadius);

    const Layout layout{count, spread, smallestRadius, largestRadius, moving};
    std::vector<Ball> balls = layBalls(layout, 7u);
    for (std::size_t b = 0; b < static_cast<std::size_t>(wide); ++b) {
        // In its place, and with its velocity.
        Ball widened(balls[b].getPosition(), wideRadius, 1.0f, QColor(50, 0, 0), 1);
        widened.setVelocity(balls[b].getVelocity());
        balls[b] = widened;
    }
    const Candidates everyPair = fromEveryPair(balls);
    for (const Way way : {Way::sweep, Way::grid}) {
        const Candidates found = collected(balls, way);
        QCOMPARE(found.moving, everyPair.moving);
        QCOMPARE(found.pairs, everyPair.pairs);
    }
    // The table is crowded enough to have near pairs to find.
    if (moving > 0.0f) {
        QVERIFY(!everyPair.pairs.empty());
    }
}

void ContactCandidatesTest::strayCentres()
{
    // Centres that are not finite, far away, or exactly one cell apart.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<Ball> balls = layBalls(Layout{100, 50.0f, 2.86f, 2.86f, 0.5f}, 3u);
    const Point stray[] = {Point(nan, 0.0f, 2.86f),        Point(0.0f, nan, 2.86f),
                           Point(infinity, 0.0f, 2.86f),   Point(-infinity, 1.0f, 2.86f),
                           Point(1.0e30f, 1.0e30f, 2.86f), Point(1.0e30f, 1.0e30f, 2.86f),
                           Point(-5.0e6f, 3.0f, 2.86f),    Point(-5.0e6f, 5.0f, 2.86f)};
    for (const Point& centre : stray) {
        Ball ball(centre, 2.86f, 1.0f, QColor(50, 0, 0), 3);
        ball.setVelocity(Vector(0.5f, 0.0f, 0.0f));
        balls.push_back(ball);
    }
    const Candidates everyPair = fromEveryPair(balls);
    // The two pairs far beyond the table are near each other.
    const int last = static_cast<int>(balls.size()) - 1;
    const auto farPair = std::make_pair(last - 1, last);
    QCOMPARE(std::count(everyPair.pairs.begin(), everyPair.pairs.end(), farPair), 1);
    for (const Way way : {Way::sweep, Way::grid}) {
        const Candidates found = collected(balls, way);
        QCOMPARE(found.moving, everyPair.moving);
        QCOMPARE(found.pairs, everyPair.pairs);
    }
}

void ContactCandidatesTest::keptOrderOfAnotherTable()
{
    // The sweep starts from the order of the table it saw last, which here
    // has nothing to do with the new one.
    ContactCandidates candidates;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const std::vector<Ball> balls = layBalls(Layout{30, 40.0f, 2.0f, 3.0f, 0.5f}, seed);
        const Candidates found = collected(balls, Way::sweep, candidates);
        const Candidates everyPair = fromEveryPair(balls);
        QCOMPARE(found.pairs, everyPair.pairs);
        QVERIFY(!everyPair.pairs.empty());
    }
}

void ContactCandidatesTest::afterContact_data()
{
    QTest::addColumn<float>("time");
    QTest::addColumn<float>("kick");
    // Above 0, the radius of the ball set moving: a wide ball, which the
    // grid keeps apart from its cells.
    QTest::addColumn<float>("kickedRadius");
    // A contact found a little back in time with a gentle change of
    // velocity keeps every ball in its cell; a strong one sends the
    // contact's balls across cells.
    QTest::newRow("balls stay in their cells") << -0.1f << 0.2f << 0.0f;
    QTest::newRow("balls cross cells") << -0.9f << 9.0f << 0.0f;
    QTest::newRow("a wide ball crosses cells") << -0.9f << 9.0f << 5.0f;
}

void ContactCandidatesTest::afterContact()
{
    QFETCH(float, time);
    QFETCH(float, kick);
    QFETCH(float, kickedRadius);
    std::vector<Ball> balls = layBalls(Layout{600, 60.0f, 1.0f, 1.5f, 0.4f}, 11u);
    // What resolving a contact does: every ball back to the moment of
    // contact, new velocities for the contact's balls, forward again. Ball
    // 0 comes to rest, a resting ball is set moving.
    int resting = 1;
    while (!balls[static_cast<std::size_t>(resting)].getVelocity().isNull()) {
        ++resting;
    }
    if (kickedRadius > 0.0f) {
        Ball& kicked = balls[static_cast<std::size_t>(resting)];
        kicked = Ball(kicked.getPosition(), kickedRadius, 1.0f, QColor(50, 0, 0), 2);
    }
    ContactCandidates candidates;
    collected(balls, Way::grid, candidates);
    for (Ball& ball : balls) {
        ball.move(time);
    }
    balls[0].setVelocity(Vector());
    balls[static_cast<std::size_t>(resting)].setVelocity(Vector(kick, -kick, 0.0f));
    for (Ball& ball : balls) {
        ball.move(-time);
    }
    candidates.collectAfterContact(balls, 0, resting);
    Candidates found;
    for (std::size_t p = 0; p < candidates.pairCount(); ++p) {
        found.pairs.emplace_back(candidates.pair(p).i, candidates.pair(p).k);
    }
    found.moving = candidates.movingBalls();
    const Candidates everyPair = fromEveryPair(balls);
    QCOMPARE(found.moving, everyPair.moving);
    QCOMPARE(found.pairs, everyPair.pairs);
}

QTEST_GUILESS_MAIN(ContactCandidatesTest)
#include "contactcandidatestest.moc"
