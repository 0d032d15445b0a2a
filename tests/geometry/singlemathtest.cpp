// The single-precision helpers: exceedsRoot answers as the root it avoids.

#include "geometry/singlemath.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Limits = std::numeric_limits<float>;

// `value` moved by `steps` floats (negative steps go down).
float ulpsAway(float value, int steps)
{
    const float towards = steps < 0 ? -Limits::infinity() : Limits::infinity();
    for (int s = 0; s < std::abs(steps); ++s) {
        value = std::nextafter(value, towards);
    }
    return value;
}

// The sums worth asking about for `reach`: a few floats either side of the
// nearest float to reach² and to b², b the float below reach (the two
// bounds of the shortcut), and the edges of the domain. A sum of squares is
// never below zero, so none is.
std::vector<float> sumsAround(float reach)
{
    std::vector<float> sums = {
        0.0f, -0.0f,         Limits::denorm_min(), ulpsAway(Limits::min(), -1), Limits::min(),
        1.0f, Limits::max(), Limits::infinity(),   Limits::quiet_NaN()};
    if (std::isfinite(reach) && reach > 0.0f) {
        const float b = singlemath::below(reach);
        for (const float square : {reach * reach, b * b}) {
            for (int steps = -3; steps <= 3; ++steps) {
                const float sum = ulpsAway(square, steps);
                if (!(sum < 0.0f)) {
                    sums.push_back(sum);
                }
            }
        }
    }
    return sums;
}

} // namespace

class SingleMathTest : public QObject {
    Q_OBJECT

private slots:
    void exceedsRootAnswersAsTheRoot_data();
    void exceedsRootAnswersAsTheRoot();
};

void SingleMathTest::exceedsRootAnswersAsTheRoot_data()
{
    QTest::addColumn<float>("reach");
    QTest::addColumn<float>("sumOfSquares");

    const float reaches[] = {// The ball's two speed bounds, cm per sub-step.
                             0.5f, 0.05f, 1.0f, 3.0f,
                             // Squares that round up, down, underflow or overflow.
                             1.1f, 0.1f, 1e-20f, Limits::denorm_min(), Limits::min(), 1.8446743e19f,
                             2e19f, Limits::max(),
                             // Reaches the shortcut leaves to the root.
                             0.0f, -0.0f, -1.0f, Limits::infinity(), -Limits::infinity(),
                             Limits::quiet_NaN()};
    for (const float reach : reaches) {
        for (const float sum : sumsAround(reach)) {
            QTest::addRow("reach %a, sum %a", double(reach), double(sum)) << reach << sum;
        }
    }
}

void SingleMathTest::exceedsRootAnswersAsTheRoot()
{
    QFETCH(float, reach);
    QFETCH(float, sumOfSquares);
    QCOMPARE(singlemath::exceedsRoot(reach, sumOfSquares), reach > singlemath::sqrt(sumOfSquares));
}

QTEST_APPLESS_MAIN(SingleMathTest)
#include "singlemathtest.moc"
