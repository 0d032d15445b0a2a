// OverlapSearch against the plain measuring of every pair: the same balls
// overlapping each ball after it, the same first ones, on tables laid out
// to reach the grid's borders, its cells' edges and stacks of balls on one
// point; and the soak's deepest overlap, found through the grid, against
// the deepest of every pair, bit for bit.

#include "tools/check/overlapsearch.h"

#include "objects/ball.h"
#include "tools/check/balloverlap.h"
#include "tools/check/tableinvariants.h"

#include <QColor>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t firstCount = 3;

// Balls of radius `small` or `large` at random points of a square of side
// `side` cm centred on (centreX, 0); every `repeat`-th ball (0: none)
// copies the one before it exactly.
std::vector<Ball> layBalls(int count, float side, float centreX, float small, float large,
                           int repeat, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(-side / 2.0f, side / 2.0f);
    std::bernoulli_distribution largeOne(0.3);
    std::vector<Ball> balls;
    for (int b = 0; b < count; ++b) {
        if (repeat > 0 && b > 0 && b % repeat == 0) {
            balls.push_back(balls.back());
            continue;
        }
        const float radius = largeOne(random) ? large : small;
        balls.emplace_back(Point(centreX + along(random), along(random), radius), radius, 1.0f,
                           QColor(50, 0, 0), b % 16);
    }
    return balls;
}

OverlapSearch::Later measureEveryPair(const std::vector<Ball>& balls, std::size_t ball)
{
    OverlapSearch::Later later;
    for (std::size_t other = ball + 1; other < balls.size(); ++other) {
        if (BallOverlap::between(balls[ball], balls[other])) {
            ++later.count;
            if (later.first.size() < firstCount) {
                later.first.push_back(static_cast<int>(other));
            }
        }
    }
    return later;
}

float deepestOfEveryPair(const std::vector<Ball>& balls)
{
    float deepest = 0.0f;
    for (std::size_t a = 0; a < balls.size(); ++a) {
        for (std::size_t b = a + 1; b < balls.size(); ++b) {
            const float depth =
                balls[a].getRadius() + balls[b].getRadius() - balls[a].distanceTo(balls[b]);
            deepest = std::max(deepest, depth);
        }
    }
    return deepest;
}

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

class OverlapSearchTest : public QObject {
    Q_OBJECT

private slots:
    void findsWhatMeasuringEveryPairFinds_data();
    void findsWhatMeasuringEveryPairFinds();
    void deepestOverlapIsTheDeepestOfEveryPair_data();
    void deepestOverlapIsTheDeepestOfEveryPair();

private:
    static void addLayouts();
    static std::vector<Ball> layFetchedBalls(unsigned seed);
};

void OverlapSearchTest::findsWhatMeasuringEveryPairFinds_data()
{
    addLayouts();
}

void OverlapSearchTest::addLayouts()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("side");
    QTest::addColumn<float>("centreX");
    QTest::addColumn<float>("small");
    QTest::addColumn<float>("large");
    QTest::addColumn<int>("repeat");

    QTest::newRow("spread over the table") << 600 << 230.0f << 0.0f << 2.86f << 2.86f << 0;
    QTest::newRow("crowded, two sizes") << 800 << 60.0f << 0.0f << 2.86f << 6.0f << 0;
    QTest::newRow("a pile on one point") << 300 << 0.0f << 0.0f << 2.86f << 2.86f << 0;
    QTest::newRow("stacks among single balls") << 700 << 40.0f << 0.0f << 2.86f << 4.0f << 3;
    // Beyond the grid's span the centres crowd into its outermost cells.
    QTest::newRow("beyond the playing area") << 500 << 100.0f << 400.0f << 2.86f << 5.0f << 4;
    // Too small to overlap by more than the tolerance, even on one point.
    QTest::newRow("a pile of tiny balls") << 50 << 0.0f << 0.0f << 0.004f << 0.004f << 0;
    QTest::newRow("one large among small") << 400 << 120.0f << 0.0f << 1.0f << 50.0f << 0;
}

// The balls of the current row of a layout table.
std::vector<Ball> OverlapSearchTest::layFetchedBalls(unsigned seed)
{
    QFETCH(int, count);
    QFETCH(float, side);
    QFETCH(float, centreX);
    QFETCH(float, small);
    QFETCH(float, large);
    QFETCH(int, repeat);
    return layBalls(count, side, centreX, small, large, repeat, seed);
}

void OverlapSearchTest::findsWhatMeasuringEveryPairFinds()
{
    QFETCH(float, small);
    const std::vector<Ball> balls = layFetchedBalls(17u);
    std::vector<const Ball*> list;
    for (const Ball& ball : balls) {
        list.push_back(&ball);
    }
    const OverlapSearch search(list);
    OverlapSearch::Later later;
    long long pairs = 0;
    for (std::size_t b = 0; b < balls.size(); ++b) {
        search.laterOverlaps(static_cast<int>(b), firstCount, later);
        const OverlapSearch::Later expected = measureEveryPair(balls, b);
        QCOMPARE(later.count, expected.count);
        QCOMPARE(later.first, expected.first);
        pairs += later.count;
    }
    // Every table but the tiny pile holds overlaps to find.
    QCOMPARE(pairs > 0, small > 0.01f);
}

void OverlapSearchTest::deepestOverlapIsTheDeepestOfEveryPair_data()
{
    addLayouts();
    // A few crowded balls, and none.
    QTest::newRow("a few crowded balls") << 12 << 8.0f << 0.0f << 2.86f << 2.86f << 0;
    QTest::newRow("no balls") << 0 << 0.0f << 0.0f << 2.86f << 2.86f << 0;
}

void OverlapSearchTest::deepestOverlapIsTheDeepestOfEveryPair()
{
    std::vector<Ball> balls = layFetchedBalls(23u);
    // A ball whose centre is not a number measures NaN against every ball.
    if (balls.size() > 2) {
        balls[1].setPosition(Point(std::nanf(""), 0.0f, 1.0f));
    }
    const float expected = deepestOfEveryPair(balls);
    QCOMPARE(bitsOf(TableInvariants::deepestOverlap(balls)), bitsOf(expected));
    QCOMPARE(expected > 0.0f, balls.size() > 2);
}

QTEST_GUILESS_MAIN(OverlapSearchTest)
#include "overlapsearchtest.moc"
