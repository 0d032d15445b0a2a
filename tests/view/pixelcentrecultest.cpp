// The culling keeps every triangle that may hold a pixel centre (it must
// never leave out one that gives a fragment) and leaves out those that
// clearly hold none; near the eye it does not decide.

#include "tests/support/seededsequence.h"
#include "view/pixelcentrecull.h"

#include <QPointF>
#include <QtTest>

#include <array>
#include <cmath>
#include <vector>

namespace {

// A power of two, so the scale 2 / 64 = 1 / 32 is exact in binary and the matrix itself adds no
// rounding to the pixel positions the tests choose.
constexpr double windowSide = 64.0;

// Object x and y are window pixels: clip = (2 x / side - 1, 2 y / side - 1, 0, 1).
PixelCentreCull::Transform pixelTransform()
{
    // The braces zero the whole matrix, so only the elements that differ from zero are set below.
    PixelCentreCull::Transform transform{};
    // Column-major: element (row, column) at [column * 4 + row].
    std::array<double, 16>& m = transform.objectToClip;
    // Object x = 0.5 becomes 0.5 / 32 - 1 = -0.984375 in clip space, and the viewport brings it
    // back to (-0.984375 + 1) / 2 * 64 = 0.5.
    m[0] = 2.0 / windowSide;
    m[5] = 2.0 / windowSide;
    m[10] = 1.0;
    m[12] = -1.0;
    m[13] = -1.0;
    // Clip w is 1 for every point, so the division by w changes nothing and no triangle here lies
    // near the eye.
    m[15] = 1.0;
    transform.viewportWidth = windowSide;
    transform.viewportHeight = windowSide;
    return transform;
}

// A perspective camera at the origin looking along -z, 90 degrees wide,
// near plane 1, far plane 100.
PixelCentreCull::Transform perspectiveTransform()
{
    constexpr double near = 1.0;
    constexpr double far = 100.0;
    // Only the viewport size is kept from the pixel transform; the matrix is replaced.
    PixelCentreCull::Transform transform = pixelTransform();
    std::array<double, 16>& m = transform.objectToClip;
    // Without this clearing, the translation in m[12] and m[13] and the 1 in m[15] would stay, and
    // w would be 1 - z instead of -z.
    m = {};
    m[0] = 1.0;
    m[5] = 1.0;
    // With m[14], this takes z = -1 to clip z -1 with w 1, and z = -100 to clip z 100 with w 100:
    // depth -1 at the near plane and 1 at the far plane.
    m[10] = (far + near) / (near - far);
    m[11] = -1.0;
    m[14] = 2.0 * far * near / (near - far);
    return transform;
}

// Answers the vertex indices the culling keeps, three for each triangle. An empty answer alone
// does not tell "nothing kept" from "not decided"; a caller that cares passes decided.
std::vector<unsigned> selected(const PixelCentreCull& cull,
                               const PixelCentreCull::Transform& transform, bool* decided = nullptr)
{
    std::vector<unsigned> indices;
    const bool told = cull.select(transform, indices);
    if (decided != nullptr) {
        *decided = told;
    }
    return indices;
}

// The corners are narrowed to float, so a test that needs exact terms must round its own corners
// the same way. One z for all three gives them the same clip w under both transforms.
PixelCentreCull oneTriangle(const QPointF& a, const QPointF& b, const QPointF& c, double z = 0.0)
{
    return PixelCentreCull({float(a.x()), float(a.y()), float(z), float(b.x()), float(b.y()),
                            float(z), float(c.x()), float(c.y()), float(z)},
                           {0, 1, 2});
}

// Whether the triangle holds the point, edges included, in exact terms.
bool holds(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& p)
{
    // Twice the signed area of from, to and q: positive on one side of the edge, negative on the
    // other, zero on its line.
    const auto side = [](const QPointF& from, const QPointF& to, const QPointF& q) {
        return (to.x() - from.x()) * (q.y() - from.y()) - (to.y() - from.y()) * (q.x() - from.x());
    };
    const double ab = side(a, b, p);
    const double bc = side(b, c, p);
    const double ca = side(c, a, p);
    // Either sign will do as long as all three agree, so both windings pass; a zero fits both,
    // which is what counts the edges in.
    return (ab >= 0.0 && bc >= 0.0 && ca >= 0.0) || (ab <= 0.0 && bc <= 0.0 && ca <= 0.0);
}

// The slow, independent answer the culling is measured against: it tries each pixel centre around
// the triangle's box, with no margin and no regard to the viewport.
bool holdsACentre(const QPointF& a, const QPointF& b, const QPointF& c)
{
    const int firstColumn = int(std::floor(std::min({a.x(), b.x(), c.x()})));
    // Corners from x = 3.2 to 3.9 give columns 3 and 4, with centres at 3.5 and 4.5. The spare
    // last column does no harm, as holds() decides.
    const int lastColumn = int(std::ceil(std::max({a.x(), b.x(), c.x()})));
    const int firstRow = int(std::floor(std::min({a.y(), b.y(), c.y()})));
    const int lastRow = int(std::ceil(std::max({a.y(), b.y(), c.y()})));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (holds(a, b, c, QPointF(column + 0.5, row + 0.5))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Chosen triangles pin down both answers at the margin, random ones are checked against
// holdsACentre(), and the last two tests cover the order of a mesh's indices and the refusal to
// decide. Qt Test runs a slot once for each row of its _data partner.
class PixelCentreCullTest : public QObject {
    Q_OBJECT

private slots:
    void triangle_data();
    void triangle();
    void keepsEveryTriangleOverACentre_data();
    void keepsEveryTriangleOverACentre();
    void meshKeepsItsOrder();
    void undecidedNearTheEye();
};

void PixelCentreCullTest::triangle_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QPointF>("c");
    QTest::addColumn<bool>("kept");
    // The centre of pixel (0, 0) is (0.5, 0.5); the margin is 1/16 pixel.
    QTest::newRow("over a centre")
        << QPointF(0.2, 0.2) << QPointF(0.9, 0.2) << QPointF(0.2, 0.9) << true;
    QTest::newRow("over a centre, turned the other way")
        << QPointF(0.2, 0.2) << QPointF(0.2, 0.9) << QPointF(0.9, 0.2) << true;
    // The long edge is x + y = 0.9, so the centre lies 0.1 / sqrt(2) = 0.071 pixel outside, just
    // over the margin of 0.0625.
    QTest::newRow("in a pixel, short of its centre")
        << QPointF(0.05, 0.05) << QPointF(0.85, 0.05) << QPointF(0.05, 0.85) << false;
    QTest::newRow("short of the centre, turned the other way")
        << QPointF(0.05, 0.05) << QPointF(0.05, 0.85) << QPointF(0.85, 0.05) << false;
    QTest::newRow("the centre on an edge")
        << QPointF(0.5, 0.1) << QPointF(0.9, 0.1) << QPointF(0.5, 0.9) << true;
    // The edge at x = 0.54 misses the centre by 0.04 pixel. The culling may keep such a triangle
    // though it holds no centre; it may not do the reverse.
    QTest::newRow("the centre within the margin outside")
        << QPointF(0.54, 0.1) << QPointF(0.9, 0.1) << QPointF(0.54, 0.9) << true;
    QTest::newRow("the centre beyond the margin outside")
        << QPointF(0.6, 0.1) << QPointF(0.9, 0.1) << QPointF(0.6, 0.9) << false;
    QTest::newRow("between four pixels' centres")
        << QPointF(0.8, 0.8) << QPointF(1.2, 0.8) << QPointF(1.0, 1.2) << false;
    // Its box holds (0.5, 0.5), the triangle does not, by 0.078 pixel.
    QTest::newRow("a thin one whose box holds a centre")
        << QPointF(0.0, 0.0) << QPointF(1.0, 0.7) << QPointF(1.0, 0.8) << false;
    // The signed area is zero, so a culling that dropped flat triangles outright would fail here.
    QTest::newRow("a sliver of no area through a centre")
        << QPointF(0.1, 0.5) << QPointF(0.9, 0.5) << QPointF(0.5, 0.5) << true;
    QTest::newRow("over several pixels")
        << QPointF(3.1, 7.2) << QPointF(9.7, 8.1) << QPointF(5.0, 12.9) << true;
    // The centre (-19.5, -4.5) lies inside. Being outside the viewport is no reason for this
    // culling to leave a triangle out.
    QTest::newRow("off the viewport, over a centre")
        << QPointF(-20.2, -5.2) << QPointF(-18.1, -5.2) << QPointF(-20.2, -3.1) << true;
}

void PixelCentreCullTest::triangle()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QPointF, c);
    QFETCH(bool, kept);
    bool decided = false;
    const std::vector<unsigned> indices =
        selected(oneTriangle(a, b, c), pixelTransform(), &decided);
    QVERIFY(decided);
    const std::vector<unsigned> all{0, 1, 2};
    QCOMPARE(indices, kept ? all : std::vector<unsigned>());
}

void PixelCentreCullTest::keepsEveryTriangleOverACentre_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("a tenth of a pixel") << 0.1;
    QTest::newRow("half a pixel") << 0.5;
    QTest::newRow("two pixels") << 2.0;
}

void PixelCentreCullTest::keepsEveryTriangleOverACentre()
{
    QFETCH(double, size);
    // Made anew with the same seed for each row, so a triangle that fails can be met again in the
    // next run.
    testsupport::SeededSequence random(7);
    const auto near = [&](const QPointF& p) {
        return p + QPointF((random.next() - 0.5) * size, (random.next() - 0.5) * size);
    };
    int kept = 0;
    int overACentre = 0;
    for (int t = 0; t < 20000; ++t) {
        const QPointF middle(4.0 + random.next() * 8.0, 4.0 + random.next() * 8.0);
        const QPointF a = near(middle);
        const QPointF b = near(middle);
        const QPointF c = near(middle);
        // As the culling sees them: the positions are floats.
        const QPointF fa(float(a.x()), float(a.y()));
        const QPointF fb(float(b.x()), float(b.y()));
        const QPointF fc(float(c.x()), float(c.y()));
        // Judged on the rounded corners: rounding can carry an edge across a centre, and the
        // culling would then be blamed for a triangle it never saw.
        const bool held = holdsACentre(fa, fb, fc);
        const bool keeps = !selected(oneTriangle(a, b, c), pixelTransform()).empty();
        // Only this direction is an error; a triangle kept without a centre is merely counted.
        if (held && !keeps) {
            QFAIL(qPrintable(QStringLiteral("(%1, %2) (%3, %4) (%5, %6) holds a centre but was "
                                            "left out")
                                 .arg(fa.x())
                                 .arg(fa.y())
                                 .arg(fb.x())
                                 .arg(fb.y())
                                 .arg(fc.x())
                                 .arg(fc.y())));
        }
        kept += keeps ? 1 : 0;
        overACentre += held ? 1 : 0;
    }
    // The small ones mostly hold no centre, and the culling sees that.
    if (size < 1.0) {
        // Without this bound, a culling that kept everything would pass. The two-pixel row is
        // exempt, as triangles of that size often do cover a centre.
        QVERIFY2(kept < 20000 / 2, qPrintable(QString::number(kept)));
    }
    QVERIFY(kept >= overACentre);
}

void PixelCentreCullTest::meshKeepsItsOrder()
{
    // Four triangles: over a centre, between centres, over another centre,
    // between centres again.
    const PixelCentreCull cull({0.2f,  0.2f,  0.0f, 0.9f,  0.2f,  0.0f, 0.2f,  0.9f,  0.0f,
                                0.05f, 0.05f, 0.0f, 0.85f, 0.05f, 0.0f, 0.05f, 0.85f, 0.0f,
                                3.2f,  5.2f,  0.0f, 3.9f,  5.2f,  0.0f, 3.2f,  5.9f,  0.0f},
                               {6, 7, 8, 3, 4, 5, 0, 1, 2, 4, 5, 3});
    // The answer holds vertex indices in the order of the index list, not sorted: 6, 7, 8 stays
    // ahead of 0, 1, 2, and the dropped triangles leave no gap.
    QCOMPARE(selected(cull, pixelTransform()), (std::vector<unsigned>{6, 7, 8, 0, 1, 2}));
}

void PixelCentreCullTest::undecidedNearTheEye()
{
    // Starts as the opposite of the first expected answer, so the first check passes only if the
    // culling's own answer arrives.
    bool decided = true;
    // Behind the eye: clip w is negative.
    selected(oneTriangle(QPointF(0.0, 0.0), QPointF(0.1, 0.0), QPointF(0.0, 0.1), 5.0),
             perspectiveTransform(), &decided);
    QVERIFY(!decided);
    // In the eye's plane.
    selected(oneTriangle(QPointF(0.0, 0.0), QPointF(0.1, 0.0), QPointF(0.0, 0.1), 0.0),
             perspectiveTransform(), &decided);
    QVERIFY(!decided);
    // So near that its window positions are far outside any window.
    selected(oneTriangle(QPointF(0.0, 0.0), QPointF(0.1, 0.0), QPointF(0.0, 0.1), -0.00001),
             perspectiveTransform(), &decided);
    // Here w is 0.00001, so the corner at x = 0.1 lands at (0.1 / 0.00001 + 1) * 32, about 320032
    // pixels.
    QVERIFY(!decided);
    // In front, within the window: decided.
    selected(oneTriangle(QPointF(-0.1, -0.1), QPointF(0.1, -0.1), QPointF(0.0, 0.1), -10.0),
             perspectiveTransform(), &decided);
    // With w = 10 the corners fall between 31.68 and 32.32 pixels. This case shows that the
    // refusals above come from the nearness, not from the perspective matrix as such.
    QVERIFY(decided);
}

QTEST_APPLESS_MAIN(PixelCentreCullTest)
#include "pixelcentrecultest.moc"
