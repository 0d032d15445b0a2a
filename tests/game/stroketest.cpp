// A stroke and its text HEADING:STRENGTH: read as a command line writes it,
// and written by the computer so that it reads back as the same stroke.

#include "game/stroke.h"
#include "tests/support/seededsequence.h"

#include <QtTest>

#include <cstring>
#include <string>

class StrokeTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void builtTextReadsBack_data();
    void builtTextReadsBack();
};

void StrokeTest::parse_data()
{
    QTest::addColumn<QString>("text");
    // For a stroke that reads, its heading and strength; else the problem.
    QTest::addColumn<double>("heading");
    QTest::addColumn<int>("strength");
    QTest::addColumn<QString>("problem");

    QTest::newRow("plain") << "37.5:60" << 37.5 << 60 << "";
    // Kept as written: not rounded to a thousandth, not turned into
    // [-180, 180).
    QTest::newRow("fine heading") << "310.0004:1" << 310.0004 << 1 << "";
    QTest::newRow("signs, exponent") << "-12.5e0:+100" << -12.5 << 100 << "";
    QTest::newRow("plus before minus") << "+-12.5:100" << 0.0 << 0
                                       << "shot '+-12.5:100': the heading is not a finite number "
                                          "of degrees";
    QTest::newRow("no colon") << "90" << 0.0 << 0 << "shot '90' is not HEADING:STRENGTH";
    QTest::newRow("empty heading")
        << ":50" << 0.0 << 0 << "shot ':50': the heading is not a finite number of degrees";
    QTest::newRow("infinite heading")
        << "inf:50" << 0.0 << 0 << "shot 'inf:50': the heading is not a finite number of degrees";
    QTest::newRow("fraction strength")
        << "0:50.5" << 0.0 << 0 << "shot '0:50.5': the strength is not a whole number";
    QTest::newRow("second colon") << "0:5:5" << 0.0 << 0
                                  << "shot '0:5:5': the strength is not a whole number";
    QTest::newRow("strength 0") << "90:0" << 0.0 << 0
                                << "shot '90:0': the strength 0 is outside 1 to 100";
    QTest::newRow("strength 101") << "90:101" << 0.0 << 0
                                  << "shot '90:101': the strength 101 is outside 1 to 100";
}

void StrokeTest::parse()
{
    QFETCH(QString, text);
    QFETCH(double, heading);
    QFETCH(int, strength);
    QFETCH(QString, problem);

    std::string said;
    const std::optional<Stroke> stroke = Stroke::parse(text.toStdString(), said);
    QCOMPARE(QString::fromStdString(said), problem);
    QCOMPARE(stroke.has_value(), problem.isEmpty());
    if (stroke) {
        QCOMPARE(stroke->heading, heading);
        QCOMPARE(stroke->strength, strength);
        // The reports repeat the shot as it was given.
        QCOMPARE(QString::fromStdString(stroke->text()), text);
    }
}

void StrokeTest::builtTextReadsBack_data()
{
    QTest::addColumn<double>("heading");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0.000:50";
    QTest::newRow("half way round") << 180.0 << "-180.000:50";
    // Turned into [-180, 180) before the rounding, which can reach 180.
    QTest::newRow("just below 180") << 179.9996 << "180.000:50";
    QTest::newRow("negative, rounded") << -12.34567 << "-12.346:50";
    QTest::newRow("beyond a turn") << 725.5 << "5.500:50";
    QTest::newRow("tiny negative") << -0.0004 << "-0.000:50";
}

void StrokeTest::builtTextReadsBack()
{
    QFETCH(double, heading);
    QFETCH(QString, text);

    const Stroke built(heading, 50);
    QCOMPARE(QString::fromStdString(built.text()), text);

    // Every heading the computer can build, to a thousandth of a degree,
    // reads back from its text as the very same double.
    testsupport::SeededSequence sequence(7);
    for (int k = 0; k < 2000; ++k) {
        const double degrees = (double(sequence.nextBits()) / 16777216.0 - 0.5) * 720.0;
        const Stroke stroke(degrees + heading, 1 + k % 100);
        std::string problem;
        const std::optional<Stroke> read = Stroke::parse(stroke.text(), problem);
        QVERIFY2(read, problem.c_str());
        QVERIFY(std::memcmp(&read->heading, &stroke.heading, sizeof(double)) == 0);
        QCOMPARE(read->strength, stroke.strength);
    }
}

QTEST_GUILESS_MAIN(StrokeTest)
#include "stroketest.moc"
