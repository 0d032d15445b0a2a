// The cue: its stored aim and the segment it draws, which depends on the
// aim's orientation and the aiming point only.

#include "objects/cue.h"
#include "tests/support/comparisons.h"

#include <QtTest>

// Checks that a cue hands back its position and aim as they were set, and that the tip and butt it
// works out follow from the aiming point and the aim's orientation, not its length. Qt runs each
// _data slot before the test it is named after, then runs that test once per row, with QFETCH
// reading the columns by name. Every test builds its own cues, so the order of the tests does not
// matter.
class CueTest : public QObject {
    Q_OBJECT

private slots:
    void startsAtTheOrigin();
    void storesPositionAndDirection();
    void segment_data();
    void segment();
    void sameSegmentAtEveryStrength_data();
    void sameSegmentAtEveryStrength();
};

void CueTest::startsAtTheOrigin()
{
    const Cue cue;
    VERIFY_EXACT(cue.getPosition(), Point());
    VERIFY_EXACT(cue.getDirection(), Vector());
    QVERIFY(cue.getDirection().isNull());
}

void CueTest::storesPositionAndDirection()
{
    Cue cue;
    cue.setPosition(Point(-60, 3, 2.86f));
    cue.setDirection(Vector(0.3f, -2.2f, 0));
    VERIFY_EXACT(cue.getPosition(), Point(-60, 3, 2.86f));
    // The length is kept: it is the stroke strength.
    VERIFY_EXACT(cue.getDirection(), Vector(0.3f, -2.2f, 0));
}

void CueTest::segment_data()
{
    QTest::addColumn<Point>("position");
    QTest::addColumn<Vector>("direction");
    QTest::addColumn<Point>("tip");
    QTest::addColumn<Point>("butt");

    const Point onBall(0, 0, 2.86f);
    // The tip lies 5.72 behind the aiming point, against the aim, at the same height. The butt
    // lies 155.72 behind and 40 higher: 2.86 + 40 = 42.86.
    const Point alongXTip(-5.72f, 0, 2.86f);
    const Point alongXButt(-155.72f, 0, 42.86f);
    QTest::newRow("along x, strength 2.5")
        << onBall << Vector(2.5f, 0, 0) << alongXTip << alongXButt;
    QTest::newRow("along x, strength 0.15")
        << onBall << Vector(0.15f, 0, 0) << alongXTip << alongXButt;
    QTest::newRow("along x, strength 3") << onBall << Vector(3, 0, 0) << alongXTip << alongXButt;
    QTest::newRow("along y") << onBall << Vector(0, 1, 0) << Point(0, -5.72f, 2.86f)
                             << Point(0, -155.72f, 42.86f);
    // The aim has length 1, so its parts scale the distances directly: the tip's x is -63.5 - 0.6
    // * 5.72 = -66.932.
    QTest::newRow("diagonal, off centre")
        << Point(-63.5f, 10, 2.86f) << Vector(0.6f, 0.8f, 0)
        << Point(-63.5f - 0.6f * 5.72f, 10 - 0.8f * 5.72f, 2.86f)
        << Point(-63.5f - 0.6f * 155.72f, 10 - 0.8f * 155.72f, 42.86f);
}

void CueTest::segment()
{
    QFETCH(Point, position);
    QFETCH(Vector, direction);
    QFETCH(Point, tip);
    QFETCH(Point, butt);

    Cue cue;
    cue.setPosition(position);
    cue.setDirection(direction);
    const Cue::Segment ends = cue.segment();
    // Near 156 neighbouring floats are about 1.5e-5 apart, so this tolerance allows roughly one
    // rounding step.
    VERIFY_WITHIN(ends.tip, tip, 2e-5f);
    VERIFY_WITHIN(ends.butt, butt, 2e-5f);

    // The same segment at every strength, to the last bit.
    Cue stronger = cue;
    // Four is a power of two, so the scaling itself adds no rounding.
    stronger.setDirection(direction * 4.0f);
    VERIFY_EXACT(stronger.segment().tip, ends.tip);
    VERIFY_EXACT(stronger.segment().butt, ends.butt);
    // The aim itself is not changed by working out the segment.
    VERIFY_EXACT(cue.getDirection(), direction);
}

void CueTest::sameSegmentAtEveryStrength_data()
{
    QTest::addColumn<float>("strength");

    for (float strength : {0.15f, 0.7f, 2.5f, 3.0f, 76.0f}) {
        QTest::newRow(QByteArray::number(strength).constData()) << strength;
    }
}

void CueTest::sameSegmentAtEveryStrength()
{
    QFETCH(float, strength);

    Cue unit;
    unit.setPosition(Point(0, 0, 2.86f));
    unit.setDirection(Vector(1, 0, 0));
    // Copying keeps the position identical, leaving strength as the only difference.
    Cue cue = unit;
    cue.setDirection(Vector(strength, 0, 0));
    VERIFY_EXACT(cue.segment().tip, unit.segment().tip);
    VERIFY_EXACT(cue.segment().butt, unit.segment().butt);
}

QTEST_APPLESS_MAIN(CueTest)
#include "cuetest.moc"
