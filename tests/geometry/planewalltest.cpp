// Planes, walls and wall corners: construction, signed distances, line
// intersection, the null plane and the refusal of bad corner indices.

#include "geometry/plane.h"
#include "geometry/wall.h"
#include "geometry/wallpoints.h"
#include "objects/ball.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// Plane::distance() takes a ball, not a point, so the point to measure is wrapped as a ball's
// centre. The expected distances are those of the centre itself: the two 1.0f values do not enter
// into them.
Ball ballAt(const Point& centre)
{
    return Ball(centre, 1.0f, 1.0f, QColor(255, 255, 255), 0);
}

} // namespace

// Each slot with a _data twin runs once per row of that twin. Results are compared exactly where
// the numbers have exact floats or the test repeats the same float arithmetic; VERIFY_WITHIN
// serves expected values written as decimals, such as 0.6. A change in rounding alone can
// therefore fail these tests.
class PlaneWallTest : public QObject {
    Q_OBJECT

private slots:
    void planeFromTwoVectors();
    void distances_data();
    void distances();
    void planeFromNormal_data();
    void planeFromNormal();
    void intersect_data();
    void intersect();
    void intersectSlopedPlane();
    void nullPlane();
    void wallCornersAndNormal_data();
    void wallCornersAndNormal();
    void defaultWall();
    void wallPointsRefuseBadIndices_data();
    void wallPointsRefuseBadIndices();
};

void PlaneWallTest::planeFromTwoVectors()
{
    // The normal is the first vector crossed with the second, (1,0,0) x (0,1,0) = (0,0,1), and the
    // offset is minus the normal's dot product with the point: -(1 * 5) = -5.
    const Plane plane(Point(0, 0, 5), Vector(1, 0, 0), Vector(0, 1, 0));
    VERIFY_EXACT(plane.getNormal(), Vector(0, 0, 1));
    QVERIFY(plane.getOffset() == -5.0f);
    VERIFY_EXACT(plane.getPoint(), Point(0, 0, 5));
    QVERIFY(plane.getNormalX() == 0.0f && plane.getNormalY() == 0.0f && plane.getNormalZ() == 1.0f);

    // The order of the vectors picks the side the normal points to: swapped, the same plane has
    // the normal (0,0,-1) and the offset -(-1 * 5) = 5.
    const Plane swapped(Point(0, 0, 5), Vector(0, 1, 0), Vector(1, 0, 0));
    VERIFY_EXACT(swapped.getNormal(), Vector(0, 0, -1));
    QVERIFY(swapped.getOffset() == 5.0f);
}

void PlaneWallTest::distances_data()
{
    QTest::addColumn<Point>("centre");
    QTest::addColumn<float>("distance");

    // The distance is normal · centre + offset, positive on the normal's side: 7 - 5 = 2 here and
    // 0 - 5 = -5 for the origin. x and y drop out because the normal lies along z.
    QTest::newRow("above") << Point(3, 4, 7) << 2.0f;
    QTest::newRow("origin, below") << Point(0, 0, 0) << -5.0f;
    QTest::newRow("in the plane") << Point(-8, 2, 5) << 0.0f;
}

void PlaneWallTest::distances()
{
    QFETCH(Point, centre);
    QFETCH(float, distance);

    const Ball ball = ballAt(centre);
    const Plane plane(Point(0, 0, 5), Vector(1, 0, 0), Vector(0, 1, 0));
    const Plane swapped(Point(0, 0, 5), Vector(0, 1, 0), Vector(1, 0, 0));
    QVERIFY(plane.distance(ball) == distance);
    // For the row in the plane the expected value is -0.0f, which compares equal to 0.0f, so the
    // sign of a zero distance is left open.
    QVERIFY(swapped.distance(ball) == -distance);
}

void PlaneWallTest::planeFromNormal_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<Vector>("normal");
    QTest::addColumn<Vector>("unitNormal");
    QTest::addColumn<float>("offset");

    // The offset belongs to the unit normal, not to the one passed in: (0,0,2) becomes (0,0,1), so
    // the offset is -3 and not -6.
    QTest::newRow("long normal") << Point(1, 2, 3) << Vector(0, 0, 2) << Vector(0, 0, 1) << -3.0f;
    QTest::newRow("minus x") << Point(-1, 7, 2) << Vector(-4, 0, 0) << Vector(-1, 0, 0) << -1.0f;
    // The length is 5, so the normal is (0.6, 0, 0.8) and the offset -(6 + 8) = -14. Neither 0.6
    // nor 0.8 has an exact float, hence the tolerances in the test.
    QTest::newRow("diagonal") << Point(10, 10, 10) << Vector(3, 0, 4) << Vector(0.6f, 0, 0.8f)
                              << -14.0f;
}

void PlaneWallTest::planeFromNormal()
{
    QFETCH(Point, point);
    QFETCH(Vector, normal);
    QFETCH(Vector, unitNormal);
    QFETCH(float, offset);

    const Plane plane(point, normal);
    VERIFY_EXACT(plane.getNormal(), normal.normalized());
    VERIFY_WITHIN(plane.getNormal(), unitNormal, 1e-7f);
    VERIFY_EXACT(plane.getPoint(), point);
    const Vector n = plane.getNormal();
    // Repeats the float sum in x, y, z order and asks for the same bits; adding in another order
    // or in double could differ in the last one.
    QVERIFY(plane.getOffset() == -(n.x * point.x + n.y * point.y + n.z * point.z));
    QVERIFY(within(plane.getOffset(), offset, 1e-5f));
}

void PlaneWallTest::intersect_data()
{
    QTest::addColumn<Point>("start");
    QTest::addColumn<Vector>("direction");
    QTest::addColumn<Point>("expected");

    // On the ground plane the line parameter is -start.z / direction.z: here -10 / -1 = 10. In the
    // next row it is -10, since a line and not a ray is met.
    QTest::newRow("towards") << Point(0, 0, 10) << Vector(0, 0, -1) << Point(0, 0, 0);
    QTest::newRow("away: the point behind") << Point(0, 0, 10) << Vector(0, 0, 1) << Point(0, 0, 0);
    QTest::newRow("parallel: the start") << Point(0, 0, 10) << Vector(1, 0, 0) << Point(0, 0, 10);
    QTest::newRow("zero direction") << Point(3, 2, 10) << Vector(0, 0, 0) << Point(3, 2, 10);
    // t = -4 / -2 = 2, so the point is (1 + 2, 2 - 2, 4 - 4) = (3, 0, 0).
    QTest::newRow("slanted") << Point(1, 2, 4) << Vector(1, -1, -2) << Point(3, 0, 0);
    // Parallel but for a denormal: the meeting lies beyond the float range,
    // where the point would hold an infinity and a NaN (0 times infinity).
    QTest::newRow("meets beyond the float range: the start")
        << Point(0, 0, 10) << Vector(1, 0, -1e-45f) << Point(0, 0, 10);
    // t = 10 / 0.5e-36 = 2e37 still fits a float, so this tiny slope must count as a real meeting.
    // A cut-off that took small denominators for parallel would fail here.
    QTest::newRow("meets far within the float range")
        << Point(0, 0, 10) << Vector(1, 0, -0.5e-36f) << Point(2e37f, 0, 0);
}

void PlaneWallTest::intersect()
{
    QFETCH(Point, start);
    QFETCH(Vector, direction);
    QFETCH(Point, expected);

    const Plane ground(Point(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0));
    VERIFY_EXACT(ground.intersect(start, direction), expected);
}

void PlaneWallTest::intersectSlopedPlane()
{
    // The line parameter comes from double precision: the meeting point lies
    // in the plane up to the float rounding of its coordinates.
    const Plane plane(Point(116.84f, -50.11f, -1.0f), Vector(0.6f, 0.0f, 0.8f));
    const Point start(100.3f, 7.77f, 2.86f);
    const Vector direction(3.0f, 0.4f, -0.2f);
    const Point meeting = plane.intersect(start, direction);
    const Ball atMeeting = ballAt(meeting);
    // The meeting point is near (112.8, 9.4, 2.0). Floats around 112 lie about 7.6e-6 apart, so
    // the bound allows for fewer than three such steps.
    QVERIFY(std::fabs(plane.distance(atMeeting)) < 2e-5f);

    const Vector n = plane.getNormal();
    // Casting the first factor makes each product and the sum double. The products of two floats
    // are exact there, and the large terms, about 62.5 and -69.3, partly cancel without float
    // rounding in between.
    const double numerator = static_cast<double>(n.x) * start.x +
                             static_cast<double>(n.y) * start.y +
                             static_cast<double>(n.z) * start.z + plane.getOffset();
    const double denominator = static_cast<double>(n.x) * direction.x +
                               static_cast<double>(n.y) * direction.y +
                               static_cast<double>(n.z) * direction.z;
    const float t = static_cast<float>(-numerator / denominator);
    // The exact comparison fixes where rounding happens: t is rounded to float once, after the
    // division, and the coordinates are then computed from that float.
    VERIFY_EXACT(meeting, Point(start.x + t * direction.x, start.y + t * direction.y,
                                start.z + t * direction.z));
}

void PlaneWallTest::nullPlane()
{
    QVERIFY(Plane().isNull());
    QVERIFY(Plane().getOffset() == 0.0f);
    VERIFY_EXACT(Plane().getNormal(), Vector());
    VERIFY_EXACT(Plane().getPoint(), Point());

    // A plane through the origin has the offset 0 just as the null plane has, so isNull() cannot
    // go by the offset alone.
    const Plane throughOrigin(Point(0, 0, 0), Vector(0, 0, 1));
    QVERIFY(throughOrigin.getOffset() == 0.0f);
    QVERIFY(!throughOrigin.isNull());
}

void PlaneWallTest::wallCornersAndNormal_data()
{
    QTest::addColumn<Point>("corner");
    QTest::addColumn<Vector>("edge1");
    QTest::addColumn<Vector>("edge2");
    QTest::addColumn<Vector>("normal");

    QTest::newRow("flat") << Point(0, 0, 0) << Vector(2, 0, 0) << Vector(0, 3, 0)
                          << Vector(0, 0, 1);
    QTest::newRow("reversed") << Point(1, 1, 1) << Vector(0, 3, 0) << Vector(2, 0, 0)
                              << Vector(0, 0, -1);
    // (0,0,7) x (0,100.22,0) points along -x, so the order of these edges turns the wall's face
    // towards smaller x.
    QTest::newRow("cushion end") << Point(116.84f, -50.11f, -1.0f) << Vector(0, 0, 7)
                                 << Vector(0, 100.22f, 0) << Vector(-1, 0, 0);
    // The cross product is (0.42, -0.56, 0) of length 0.7, which normalizes to (0.6, -0.8, 0).
    QTest::newRow("rotated") << Point(0.1f, 0.2f, 0.3f) << Vector(0.8f, 0.6f, 0)
                             << Vector(0, 0, 0.7f) << Vector(0.6f, -0.8f, 0);
}

void PlaneWallTest::wallCornersAndNormal()
{
    QFETCH(Point, corner);
    QFETCH(Vector, edge1);
    QFETCH(Vector, edge2);
    QFETCH(Vector, normal);

    const QColor color(10, 20, 30);
    const Wall wall(corner, edge1, edge2, color);
    VERIFY_WITHIN(wall.getNormal(), normal, 1e-6f);
    VERIFY_EXACT(wall.getNormal(), edge1.cross(edge2).normalized());
    VERIFY_EXACT(wall.getPoint(), corner);
    VERIFY_EXACT(wall.getEdge1(), edge1);
    VERIFY_EXACT(wall.getEdge2(), edge2);
    QCOMPARE(wall.getColor(), color);

    // The wall is its plane: the same offset as the plane through its corner.
    const Plane plane(corner, edge1, edge2);
    QVERIFY(wall.getOffset() == plane.getOffset());

    const WallPoints points = wall.getPoints();
    // The corners run round the outline, so neighbours in the index share an edge. The "flat" row
    // gives (0,0,0), (2,0,0), (2,3,0), (0,3,0).
    VERIFY_EXACT(points[0], corner);
    VERIFY_EXACT(points[1], corner + edge1);
    // The brackets matter to the exact comparison: float addition is not associative, and corner +
    // (edge1 + edge2) could round differently.
    VERIFY_EXACT(points[2], (corner + edge1) + edge2);
    VERIFY_EXACT(points[3], corner + edge2);
}

void PlaneWallTest::defaultWall()
{
    const Wall wall;
    QVERIFY(wall.isNull());
    VERIFY_EXACT(wall.getEdge1(), Vector());
    VERIFY_EXACT(wall.getEdge2(), Vector());
    QVERIFY(!wall.getColor().isValid());
}

void PlaneWallTest::wallPointsRefuseBadIndices_data()
{
    QTest::addColumn<int>("index");

    // 4 and -1 are the nearest indices outside 0 to 3; the two ends of int show that the range
    // test holds for extreme values too.
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
    QTest::newRow("largest int") << INT_MAX;
    QTest::newRow("smallest int") << INT_MIN;
}

void PlaneWallTest::wallPointsRefuseBadIndices()
{
    QFETCH(int, index);

    const WallPoints points(Point(0, 0, 0), Point(2, 0, 0), Point(2, 3, 0), Point(0, 3, 0));
    {
        // While this object lives, a failed check is recorded and ends in CheckStopped instead of
        // failing the running test. The block ends its life before the next handler is installed.
        const FailedChecks checks(FailedChecks::stop);
        QVERIFY_THROWS_EXCEPTION(CheckStopped, points[index]);
        // The text is the condition as written in the accessor, so rewording that condition means
        // changing this line and its twin below. One entry shows that the check ran once.
        QCOMPARE(checks.texts(), std::vector<std::string>{"index >= 0 && index < 4"});
    }
    {
        // Where the check does not stop the program, the accessor throws.
        const FailedChecks checks(FailedChecks::goOn);
        // Caught by hand because the message is compared as well as the type. QFAIL is reached
        // only if the accessor returns.
        try {
            (void)points[index];
            QFAIL("no exception for a bad corner index");
        } catch (const std::out_of_range& refusal) {
            QCOMPARE(QByteArray(refusal.what()), QByteArray("Wall point index out of bounds"));
        }
        QCOMPARE(checks.texts(), std::vector<std::string>{"index >= 0 && index < 4"});
    }
    // The good indices are untouched by any of this.
    VERIFY_EXACT(points[3], Point(0, 3, 0));
}

QTEST_APPLESS_MAIN(PlaneWallTest)
#include "planewalltest.moc"
