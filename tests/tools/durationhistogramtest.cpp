// The play command's decision times: a median told to 0.1 % from a fixed
// number of buckets, whatever the number of durations.

#include "tools/play/durationhistogram.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

class DurationHistogramTest : public QObject {
    Q_OBJECT

private slots:
    void median_data();
    void median();
    void manyDurations();
};

void DurationHistogramTest::median_data()
{
    QTest::addColumn<std::vector<double>>("seconds");
    QTest::addColumn<double>("median");

    QTest::newRow("none") << std::vector<double>{} << 0.0;
    QTest::newRow("one") << std::vector<double>{0.25} << 0.25;
    QTest::newRow("odd count, unsorted") << std::vector<double>{3e-3, 1e-3, 2e-3} << 2e-3;
    QTest::newRow("even count: the mean of the middle two")
        << std::vector<double>{1e-3, 4e-3, 2e-3, 100.0} << 3e-3;
    // Baselines that do not simulate decide in well under a microsecond.
    QTest::newRow("zero and below 0.1 microsecond") << std::vector<double>{0.0, 0.0, 5e-8} << 0.0;
    QTest::newRow("beyond 10,000 seconds") << std::vector<double>{2e4, 3e4, 5e4} << 1e4;
}

void DurationHistogramTest::median()
{
    QFETCH(std::vector<double>, seconds);
    QFETCH(double, median);

    DurationHistogram histogram;
    double total = 0.0;
    double maximum = 0.0;
    for (double s : seconds) {
        histogram.add(s);
        total += s;
        maximum = std::max(maximum, s);
    }
    QCOMPARE(histogram.count(), seconds.size());
    QVERIFY2(std::fabs(histogram.median() - median) <= 0.001 * median,
             qPrintable(QString::number(histogram.median(), 'g', 9)));
    // The sum and the maximum are exact.
    QCOMPARE(histogram.total(), total);
    QCOMPARE(histogram.maximum(), maximum);
}

void DurationHistogramTest::manyDurations()
{
    // 2,000,001 durations from 1 ms to 3 s, evenly spread: the middle one is
    // 1.5005 s.
    DurationHistogram histogram;
    constexpr int count = 2000001;
    for (int k = 0; k < count; ++k) {
        histogram.add(1e-3 + 2.999 * k / (count - 1));
    }
    QVERIFY(std::fabs(histogram.median() - 1.5005) <= 0.001 * 1.5005);
    QCOMPARE(histogram.maximum(), 3.0);
}

QTEST_APPLESS_MAIN(DurationHistogramTest)
#include "durationhistogramtest.moc"
