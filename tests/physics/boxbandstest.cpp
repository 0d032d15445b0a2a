// The bands of the axis-facing boxes: every banded box they call out of
// reach of a centre gives it the empty record, whatever its velocity and
// radius up to the widest; a box in reach of a centre through a wall's plane
// or with the centre inside is never called out of reach; boxes with other
// walls are left to the search.

#include "physics/boxbands.h"

#include "game/gamesetup.h"
#include "objects/ball.h"
#include "objects/cuboid.h"
#include "objects/insidecuboidexception.h"
#include "tests/support/seededsequence.h"

#include <QColor>
#include <QtTest>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

const QColor boxColour(0, 100, 0);

Cuboid axisBox(const Point& corner, float width, float depth, float height)
{
    return Cuboid(corner, Vector(width, 0.0f, 0.0f), Vector(0.0f, depth, 0.0f),
                  Vector(0.0f, 0.0f, height), boxColour);
}

std::vector<Cuboid> defaultBoxes()
{
    std::vector<Ball> balls;
    std::vector<Cuboid> cuboids;
    GameSetup setup(GameSetup::noFile);
    setup.load(balls, cuboids);
    return cuboids;
}

// Boxes of all kinds: thin and thick, floating, a left-handed one (its
// normals point inwards), one turned about z, one of odd size.
std::vector<Cuboid> mixedBoxes()
{
    std::vector<Cuboid> boxes;
    boxes.push_back(axisBox(Point(-30.0f, -20.0f, -1.0f), 60.0f, 1.5f, 7.0f));
    boxes.push_back(axisBox(Point(10.0f, 5.0f, 8.0f), 0.7f, 12.0f, 0.4f));
    boxes.push_back(Cuboid(Point(-5.0f, 10.0f, -1.0f), Vector(0.0f, 8.0f, 0.0f),
                           Vector(9.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 8.0f), boxColour));
    boxes.push_back(Cuboid(Point(20.0f, -10.0f, -1.0f), Vector(6.0f, 6.0f, 0.0f),
                           Vector(-3.0f, 3.0f, 0.0f), Vector(0.0f, 0.0f, 5.0f), boxColour));
    boxes.push_back(axisBox(Point(-13.37f, -7.77f, 1.11f), 3.33f, 0.01f, 9.99f));
    return boxes;
}

Ball ballAt(const Point& centre, float radius, const Vector& velocity)
{
    Ball ball(centre, radius, 1.0f, QColor(50, 0, 0), 1);
    ball.setVelocity(velocity);
    return ball;
}

// Whether the box would answer anything but the empty record.
bool touches(const Cuboid& box, Ball& ball)
{
    try {
        return !box.detectCollision(ball).isNull();
    } catch (const insideCuboidException&) {
        return true;
    }
}

} // namespace

class BoxBandsTest : public QObject {
    Q_OBJECT

private slots:
    void clearMeansEmpty_data();
    void clearMeansEmpty();
    void reachAndInsideAreNeverClear_data();
    void reachAndInsideAreNeverClear();
    void onlyAxisBoxesAreBanded();
};

void BoxBandsTest::clearMeansEmpty_data()
{
    QTest::addColumn<bool>("defaultTable");
    QTest::addColumn<float>("widest");
    QTest::addColumn<float>("spread");
    QTest::addColumn<float>("zSpread");
    // The share of the centres and banded boxes at least that the bands
    // call out of reach.
    QTest::addColumn<float>("leastClear");

    // The bands are made at least as wide as the put-back white ball.
    QTest::newRow("default table, balls on the cloth") << true << 2.86f << 140.0f << 0.0f << 0.5f;
    QTest::newRow("default table, any height") << true << 2.86f << 140.0f << 20.0f << 0.2f;
    QTest::newRow("default table, wide balls") << true << 9.0f << 140.0f << 40.0f << 0.02f;
    QTest::newRow("mixed boxes, on the cloth") << false << 2.86f << 40.0f << 0.0f << 0.1f;
    QTest::newRow("mixed boxes, any height") << false << 2.86f << 40.0f << 30.0f << 0.02f;
}

void BoxBandsTest::clearMeansEmpty()
{
    QFETCH(bool, defaultTable);
    QFETCH(float, widest);
    QFETCH(float, spread);
    QFETCH(float, zSpread);
    QFETCH(float, leastClear);

    const std::vector<Cuboid> boxes = defaultTable ? defaultBoxes() : mixedBoxes();
    const std::vector<Ball> widestBall = {ballAt(Point(), widest, Vector())};
    BoxBands bands;
    bands.make(widestBall, boxes);
    testsupport::SeededSequence random(5u);
    int clear = 0;
    int notClear = 0;
    constexpr int centres = 40000;
    for (int n = 0; n < centres; ++n) {
        const Point centre((random.next() - 0.5f) * spread, (random.next() - 0.5f) * spread,
                           Ball::standardRadius + (random.next() - 0.5f) * zSpread);
        const float radius = widest * (0.05f + 0.95f * random.next());
        const Vector velocity((random.next() - 0.5f) * 6.0f, (random.next() - 0.5f) * 6.0f,
                              (random.next() - 0.5f) * zSpread * 0.2f);
        Ball ball = ballAt(centre, radius, velocity);
        const std::uint64_t toTest = bands.boxesToTest(ball);
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (((toTest >> j) & 1u) != 0) {
                ++notClear;
                continue;
            }
            ++clear;
            if (touches(boxes[j], ball)) {
                QFAIL(qPrintable(QString("box %1 touches the centre out of its reach (%2, %3, %4)")
                                     .arg(j)
                                     .arg(centre.x)
                                     .arg(centre.y)
                                     .arg(centre.z)));
            }
        }
    }
    // Both answers are met: the bands decide something.
    const float decided = static_cast<float>(clear + notClear);
    QVERIFY(static_cast<float>(clear) >= leastClear * decided);
    QVERIFY(static_cast<float>(notClear) > 0.01f * decided);
}

void BoxBandsTest::reachAndInsideAreNeverClear_data()
{
    QTest::addColumn<Point>("centre");

    // The box spans x 0 to 10, y 0 to 4, z 0 to 6; balls of radius 1.
    QTest::newRow("on a face's plane") << Point(10.0f, 2.0f, 3.0f);
    QTest::newRow("a radius in front of a face") << Point(11.0f, 2.0f, 3.0f);
    QTest::newRow("in reach of a face's plane, far beyond the box") << Point(50.0f, 4.5f, 3.0f);
    QTest::newRow("a radius above the top") << Point(5.0f, 2.0f, 7.0f);
    QTest::newRow("just inside") << Point(9.9999f, 2.0f, 3.0f);
    QTest::newRow("deep inside") << Point(5.0f, 2.0f, 3.0f);
}

void BoxBandsTest::reachAndInsideAreNeverClear()
{
    QFETCH(Point, centre);
    const std::vector<Cuboid> boxes = {axisBox(Point(), 10.0f, 4.0f, 6.0f)};
    BoxBands bands;
    bands.make({ballAt(Point(), 1.0f, Vector())}, boxes);
    QCOMPARE(bands.boxesToTest(ballAt(centre, 1.0f, Vector(1.0f, 0.0f, 0.0f))), std::uint64_t{1});
    // Clear of it all, by more than the widest radius.
    QCOMPARE(bands.boxesToTest(ballAt(Point(-3.5f, -3.5f, -3.5f), 1.0f, Vector())),
             std::uint64_t{0});
}

void BoxBandsTest::onlyAxisBoxesAreBanded()
{
    const std::vector<Cuboid> boxes = mixedBoxes();
    BoxBands bands;
    bands.make({ballAt(Point(), 1.0f, Vector())}, boxes);
    QVERIFY(bands.isMadeFor(boxes));
    // Far from every box, only the one turned about z, whose walls face
    // along no axis, is to be tested; a centre that is not finite tests all.
    QCOMPARE(bands.boxesToTest(ballAt(Point(500.0f, 500.0f, 500.0f), 1.0f, Vector())),
             std::uint64_t{1} << 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QCOMPARE(bands.boxesToTest(ballAt(Point(nan, 0.0f, 0.0f), 1.0f, Vector())),
             (std::uint64_t{1} << boxes.size()) - 1u);
    const std::vector<Cuboid> copy = boxes;
    QVERIFY(!bands.isMadeFor(copy));
}

QTEST_GUILESS_MAIN(BoxBandsTest)
#include "boxbandstest.moc"
