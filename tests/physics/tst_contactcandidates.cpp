// The candidates of the collision search: the grid of a large table finds
// exactly the pairs that testing every ball in motion against every other
// ball finds, whatever the sizes, crowding and places of the balls.

#include "objects/ball.h"
#include "physics/contactcandidates.h"

#include <QColor>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// A fixed linear congruential sequence: 0 to 1.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state(seed) {}
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state;
};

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
    Sequence random(seed);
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

Candidates collected(const std::vector<Ball>& balls, bool throughGrid)
{
    ContactCandidates candidates;
    if (throughGrid) {
        candidates.collectThroughGrid(balls);
    } else {
        candidates.collectFromAllPairs(balls);
    }
    Candidates result;
    for (std::size_t p = 0; p < candidates.pairCount(); ++p) {
        result.pairs.emplace_back(candidates.pair(p).i, candidates.pair(p).k);
    }
    result.moving = candidates.movingBalls();
    return result;
}

} // namespace

class ContactCandidatesTest : public QObject {
    Q_OBJECT

private slots:
    void gridFindsEveryPair_data();
    void gridFindsEveryPair();
    void strayCentres();
};

void ContactCandidatesTest::gridFindsEveryPair_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("spread");
    QTest::addColumn<float>("smallestRadius");
    QTest::addColumn<float>("largestRadius");
    QTest::addColumn<float>("moving");

    QTest::newRow("a rack's balls, crowded") << 200 << 60.0f << 2.86f << 2.86f << 0.5f;
    QTest::newRow("small balls on the whole table") << 3000 << 110.0f << 0.5f << 0.6f << 0.3f;
    QTest::newRow("every ball in motion") << 500 << 100.0f << 1.0f << 3.0f << 1.0f;
    QTest::newRow("one large ball among tiny ones") << 800 << 50.0f << 0.01f << 0.02f << 0.5f;
    QTest::newRow("sizes a hundredfold apart") << 800 << 80.0f << 0.05f << 5.0f << 0.5f;
    QTest::newRow("beyond the table") << 400 << 600.0f << 2.0f << 8.0f << 0.5f;
    QTest::newRow("all at rest") << 300 << 40.0f << 2.86f << 2.86f << 0.0f;
}

void ContactCandidatesTest::gridFindsEveryPair()
{
    QFETCH(int, count);
    QFETCH(float, spread);
    QFETCH(float, smallestRadius);
    QFETCH(float, largestRadius);
    QFETCH(float, moving);

    const Layout layout{count, spread, smallestRadius, largestRadius, moving};
    std::vector<Ball> balls = layBalls(layout, 7u);
    if (smallestRadius < 0.1f) {
        // One ball far wider than the rest sets the grid's cells.
        balls[0] = Ball(Point(0.0f, 0.0f, 6.0f), 6.0f, 1.0f, QColor(50, 0, 0), 1);
    }
    const Candidates everyPair = collected(balls, false);
    const Candidates grid = collected(balls, true);
    QCOMPARE(grid.moving, everyPair.moving);
    QCOMPARE(grid.pairs, everyPair.pairs);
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
    const Candidates everyPair = collected(balls, false);
    const Candidates grid = collected(balls, true);
    QCOMPARE(grid.moving, everyPair.moving);
    QCOMPARE(grid.pairs, everyPair.pairs);
    // The two far pairs beyond the table are near each other.
    const int last = static_cast<int>(balls.size()) - 1;
    QVERIFY(std::count(grid.pairs.begin(), grid.pairs.end(), std::make_pair(last - 1, last)) == 1);
}

QTEST_GUILESS_MAIN(ContactCandidatesTest)
#include "tst_contactcandidates.moc"
