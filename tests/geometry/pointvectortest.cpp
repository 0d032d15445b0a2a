// Points and vectors: every operation's formula, which operations change
// their receiver, and the exactness of equality and the null test.

#include "geometry/point.h"
#include "geometry/vector.h"
#include "tests/support/comparisons.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The operations of points and vectors are compared bit for bit with the same formula written out
// in floats, or with small numbers that floats hold exactly. Where a slot has a partner ending in
// _data, Qt Test fills the table from it and runs the slot once per row. Tolerances appear only
// against rounded decimals such as 0.6. Changing the order or kind of a float operation in the
// tested classes can therefore fail a test even when the result is mathematically the same.
class PointVectorTest : public QObject {
    Q_OBJECT

private slots:
    void pointOperations_data();
    void pointOperations();
    void vectorArithmetic_data();
    void vectorArithmetic();
    void divisionUsesTheReciprocal();
    void compoundOperatorsChangeTheReceiver();
    void crossProduct_data();
    void crossProduct();
    void lengthAndNormalising();
    void nullTest_data();
    void nullTest();
    void equalityIsExact_data();
    void equalityIsExact();
    void defaultsAreTheOrigin();
};

void PointVectorTest::pointOperations_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");

    QTest::newRow("same point") << Point(1.5f, -2.0f, 3.25f) << Point(1.5f, -2.0f, 3.25f);
    // The differences -5.5, -1.75 and 5 are held exactly by floats, so a + (b - a) returns to b
    // without any rounding. The tag of this row is used by the test.
    QTest::newRow("exact sums") << Point(1.0f, 2.0f, 3.0f) << Point(-4.5f, 0.25f, 8.0f);
    QTest::newRow("table corner") << Point(116.84f, -50.11f, -1.0f) << Point(126.84f, 50.11f, 6.0f);
}

void PointVectorTest::pointOperations()
{
    QFETCH(Point, a);
    QFETCH(Point, b);

    // b - a is the vector from a to b, the same as Vector(a, b).
    const Vector fromAToB(a, b);
    VERIFY_EXACT(b - a, fromAToB);
    VERIFY_EXACT(fromAToB, Vector(b.x - a.x, b.y - a.y, b.z - a.z));
    VERIFY_EXACT(a + fromAToB, Point(a.x + fromAToB.x, a.y + fromAToB.y, a.z + fromAToB.z));
    // Runs only for the row whose points coincide: a point minus itself must give exactly zero in
    // each component.
    if (a == b) {
        QVERIFY((a - a).isNull());
        QVERIFY(Vector(a, a).isNull());
    }
    // In general a + (b - a) may miss b by a rounding, so the round trip is asked of this row
    // alone. Renaming the row would silently skip the check. The QByteArray makes == compare the
    // text and not two pointers.
    if (QTest::currentDataTag() == QByteArray("exact sums")) {
        VERIFY_EXACT(a + fromAToB, b);
    }
}

void PointVectorTest::vectorArithmetic_data()
{
    // The operators already run while the table is being built; the test itself only compares the
    // two columns.
    QTest::addColumn<Vector>("actual");
    QTest::addColumn<Vector>("expected");

    // Halves, quarters and small integers are exact in binary, so none of the expected values
    // depends on rounding.
    const Vector u(1.0f, -2.0f, 3.0f);
    const Vector v(0.5f, 4.0f, -1.0f);
    QTest::newRow("sum") << u + v << Vector(1.5f, 2.0f, 2.0f);
    QTest::newRow("difference") << u - v << Vector(0.5f, -6.0f, 4.0f);
    QTest::newRow("negation") << -u << Vector(-1.0f, 2.0f, -3.0f);
    QTest::newRow("scaling") << u * 2.5f << Vector(2.5f, -5.0f, 7.5f);
    QTest::newRow("halving") << Vector(2.0f, 4.0f, 6.0f) / 2.0f << Vector(1.0f, 2.0f, 3.0f);
    // Placed last, so that u is read after the operators above have used it.
    QTest::newRow("operands kept") << u << Vector(1.0f, -2.0f, 3.0f);
}

void PointVectorTest::vectorArithmetic()
{
    QFETCH(Vector, actual);
    QFETCH(Vector, expected);
    VERIFY_EXACT(actual, expected);
}

void PointVectorTest::divisionUsesTheReciprocal()
{
    // 5 / 3 rounds to 1.66666663, 5 * float(1/3) to 1.66666675: division is
    // multiplication by the single-precision reciprocal.
    const float third = 1.0f / 3.0f;
    const Vector quotient = Vector(5.0f, 9.0f, 1.0f) / 3.0f;
    VERIFY_EXACT(quotient, Vector(5.0f * third, 9.0f * third, 1.0f * third));
    // Guards the example itself: if both ways of dividing rounded alike here, the exact comparison
    // above could not tell them apart.
    QVERIFY(quotient.x != 5.0f / 3.0f);

    Vector receiver(5.0f, 9.0f, 1.0f);
    // The compound form must round as the binary one does, so it too has to go through the
    // reciprocal.
    receiver /= 3.0f;
    VERIFY_EXACT(receiver, quotient);
}

void PointVectorTest::compoundOperatorsChangeTheReceiver()
{
    Vector u(1.0f, 2.0f, 3.0f);
    const Vector v(0.5f, 0.5f, 0.5f);

    // Comparing addresses shows that the operator returns the receiver itself and not a copy. The
    // steps build on each other: each later one starts from the value the one before left in u.
    QVERIFY(&(u += v) == &u);
    VERIFY_EXACT(u, Vector(1.5f, 2.5f, 3.5f));
    QVERIFY(&(u -= v) == &u);
    VERIFY_EXACT(u, Vector(1.0f, 2.0f, 3.0f));
    QVERIFY(&(u *= 4.0f) == &u);
    VERIFY_EXACT(u, Vector(4.0f, 8.0f, 12.0f));
    // The reciprocal of 4 is exactly 0.25, so this undoes the multiplication without rounding; a
    // divisor such as 3 would not promise that.
    QVERIFY(&(u /= 4.0f) == &u);
    VERIFY_EXACT(u, Vector(1.0f, 2.0f, 3.0f));
    VERIFY_EXACT(v, Vector(0.5f, 0.5f, 0.5f));
}

void PointVectorTest::crossProduct_data()
{
    QTest::addColumn<Vector>("u");
    QTest::addColumn<Vector>("v");
    QTest::addColumn<Vector>("expected");

    // The axes follow the right-hand rule in the cycle x, y, z; swapping the operands, as in the
    // next row, flips the sign.
    QTest::newRow("x cross y") << Vector(1, 0, 0) << Vector(0, 1, 0) << Vector(0, 0, 1);
    QTest::newRow("y cross x") << Vector(0, 1, 0) << Vector(1, 0, 0) << Vector(0, 0, -1);
    QTest::newRow("y cross z") << Vector(0, 1, 0) << Vector(0, 0, 1) << Vector(1, 0, 0);
    QTest::newRow("z cross x") << Vector(0, 0, 1) << Vector(1, 0, 0) << Vector(0, 1, 0);
    QTest::newRow("parallel") << Vector(1, 2, 3) << Vector(2, 4, 6) << Vector(0, 0, 0);
    // The components are 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3.
    QTest::newRow("general") << Vector(1, 2, 3) << Vector(4, 5, 6) << Vector(-3, 6, -3);
}

void PointVectorTest::crossProduct()
{
    QFETCH(Vector, u);
    QFETCH(Vector, v);
    QFETCH(Vector, expected);
    VERIFY_EXACT(u.cross(v), expected);
    // The product is at right angles to its operands. The rows hold small integers, so the sum is
    // exactly zero: for the general row, -3 + 12 - 9.
    QVERIFY(u.cross(v).dot(u) == 0.0f);
}

void PointVectorTest::lengthAndNormalising()
{
    const Vector u(3.0f, 4.0f, 0.0f);
    QVERIFY(u.length() == 5.0f);
    // 4 - 10 + 18 = 12; the negative term would show up a lost sign.
    QVERIFY(Vector(1.0f, 2.0f, 3.0f).dot(Vector(4.0f, -5.0f, 6.0f)) == 12.0f);

    // normalized() divides a copy by the length, so 3 * float(1/5).
    const float fifth = 1.0f / 5.0f;
    const Vector unit = u.normalized();
    VERIFY_EXACT(unit, Vector(3.0f * fifth, 4.0f * fifth, 0.0f));
    VERIFY_WITHIN(unit, Vector(0.6f, 0.8f, 0.0f), 1e-7f);
    VERIFY_EXACT(u, Vector(3.0f, 4.0f, 0.0f));

    // normalize() works in place and must give the same bits as the copy made by normalized().
    Vector receiver(3.0f, 4.0f, 0.0f);
    receiver.normalize();
    VERIFY_EXACT(receiver, unit);

    // Outside the contract: a zero vector gives NaN, nothing is thrown.
    const Vector zero = Vector().normalized();
    // NaN is not equal to anything, itself included, so only isnan can confirm it.
    QVERIFY(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

void PointVectorTest::nullTest_data()
{
    QTest::addColumn<Vector>("vector");
    QTest::addColumn<bool>("isNull");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("zero") << Vector() << true;
    QTest::newRow("negative zero") << Vector(-0.0f, 0.0f, -0.0f) << true;
    // The square of 1e-30 underflows to zero in single precision, so a null test made through the
    // float length would wrongly call this vector null. The components have to be compared
    // themselves.
    QTest::newRow("tiny z") << Vector(0.0f, 0.0f, 1e-30f) << false;
    QTest::newRow("smallest subnormal x")
        << Vector(std::numeric_limits<float>::denorm_min(), 0.0f, 0.0f) << false;
    QTest::newRow("NaN") << Vector(nan, 0.0f, 0.0f) << false;
}

void PointVectorTest::nullTest()
{
    QFETCH(Vector, vector);
    QFETCH(bool, isNull);
    QCOMPARE(vector.isNull(), isNull);
}

void PointVectorTest::equalityIsExact_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("equal");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("same") << 2.86f << 2.86f << true;
    // nextafter gives the neighbouring float, the smallest difference there is, so any tolerance
    // in == would fail this row.
    QTest::newRow("last bit") << 2.86f << std::nextafter(2.86f, 3.0f) << false;
    // Together with the NaN row this rules out comparing bytes: the two zeros differ in their bits
    // yet are equal, while a NaN is unequal to its own copy.
    QTest::newRow("zeros") << 0.0f << -0.0f << true;
    QTest::newRow("NaN") << nan << nan << false;
}

void PointVectorTest::equalityIsExact()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, equal);

    // The two values in each component in turn; the others stay equal.
    for (int component = 0; component < 3; ++component) {
        // Builds a vector of ones with the value in one place, so a comparison that overlooks that
        // component would find the two equal.
        const auto triple = [component](float value) {
            float parts[3] = {1.0f, 1.0f, 1.0f};
            parts[component] = value;
            return Vector(parts[0], parts[1], parts[2]);
        };
        const Vector u = triple(a);
        const Vector v = triple(b);
        // Adding to the origin turns the vector into a point with the same components; -0.0
        // arrives as 0.0, which compares equal to it.
        const Point p = Point() + u;
        const Point q = Point() + v;
        QCOMPARE(p == q, equal);
        QCOMPARE(p != q, !equal);
        QCOMPARE(u == v, equal);
        QCOMPARE(u != v, !equal);
    }
}

void PointVectorTest::defaultsAreTheOrigin()
{
    VERIFY_EXACT(Point(), Point(0.0f, 0.0f, 0.0f));
    VERIFY_EXACT(Vector(), Vector(0.0f, 0.0f, 0.0f));
    // Three different values, so that getters returning each other's component would be noticed.
    const Point p(1.0f, 2.0f, 3.0f);
    QVERIFY(p.getX() == 1.0f && p.getY() == 2.0f && p.getZ() == 3.0f);
    const Vector v(4.0f, 5.0f, 6.0f);
    QVERIFY(v.getX() == 4.0f && v.getY() == 5.0f && v.getZ() == 6.0f);
}

QTEST_APPLESS_MAIN(PointVectorTest)
#include "pointvectortest.moc"
