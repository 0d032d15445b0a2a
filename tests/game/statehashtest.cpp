// The state hash that the goldens and the table tool print: FNV-1a over the
// bit patterns of the balls, little-endian, so every machine agrees.

#include "game/statehash.h"
#include "objects/ball.h"
#include "tests/support/testsupport.h"

#include <QtTest>

#include <vector>

using testsupport::ball;
using testsupport::movingBall;

class StateHashTest : public QObject {
    Q_OBJECT

private slots:
    void ofBalls_data();
    void ofBalls();
    void wordBytesInLittleEndianOrder();
};

void StateHashTest::ofBalls_data()
{
    // The expected hashes were computed apart from this code, over the
    // bytes: for each ball its number as a 32-bit word, then the x, y, z
    // of its centre and of its velocity as float bits.
    QTest::addColumn<std::vector<Ball>>("balls");
    QTest::addColumn<QString>("hash");

    QTest::newRow("no balls") << std::vector<Ball>{} << "cbf29ce484222325";
    QTest::newRow("one at rest") << std::vector<Ball>{ball(1.5f, -2.25f, 3)} << "19d806e457fa7f83";
    // -0 and +0 are equal floats with different bits; the hash tells them
    // apart, as a golden must.
    QTest::newRow("one, velocity -0")
        << std::vector<Ball>{movingBall(1.5f, -2.25f, 3, Vector(-0.0f, 0.0f, 0.0f))}
        << "64ad581a0a7f7603";
    QTest::newRow("two") << std::vector<Ball>{movingBall(0.0f, 0.0f, 0, Vector(10.0f, 0.0f, 0.0f)),
                                              ball(5.0f, 5.0f, 8)}
                         << "2e40ae64310b5d1e";
    // The list's order is part of the state.
    QTest::newRow("two, swapped") << std::vector<Ball>{ball(5.0f, 5.0f, 8),
                                                       movingBall(0.0f, 0.0f, 0,
                                                                  Vector(10.0f, 0.0f, 0.0f))}
                                  << "40d096fd3c92ef22";
}

void StateHashTest::ofBalls()
{
    QFETCH(std::vector<Ball>, balls);
    QFETCH(QString, hash);
    QCOMPARE(QString::fromStdString(StateHash::toText(StateHash::of(balls))), hash);
}

void StateHashTest::wordBytesInLittleEndianOrder()
{
    StateHash state;
    state.add(std::uint32_t{0x01020304u});
    QCOMPARE(QString::fromStdString(StateHash::toText(state.value())),
             QStringLiteral("b345225e3644edb5"));
}

QTEST_GUILESS_MAIN(StateHashTest)
#include "statehashtest.moc"
