// Numbers of setup lines: read as scanf reads "%f" and "%d" in the "C"
// locale, in every process locale, with integers beyond the int range
// reported instead of wrapped.

#include "game/setupfile/fieldscanner.h"

#include <QtTest>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// Checks FieldScanner against the C library: a line is read once through the scanner and once
// through sscanf, both results land in a Reading, and the two are compared. A table of chosen edge
// cases comes first, then a seeded generator adds 200000 short random lines. Two further tests
// cover what such a comparison leaves out: integers beyond the int range, and a process locale
// whose decimal point is a comma.
constexpr int realFields = 4;
constexpr int integerFields = 4;

// What a ball line's eight fields read as, and how many converted.
struct Reading {
    int converted = 0;
    bool outOfRange = false;
    // The fields start at -7, so one that was never converted compares equal on both sides, and a
    // reader that writes to a field it failed to convert shows up as a difference.
    float reals[realFields] = {-7.0f, -7.0f, -7.0f, -7.0f};
    int integers[integerFields] = {-7, -7, -7, -7};

    // outOfRange takes no part, because scannedByScanf never sets it; randomLinesReadAsScanf looks
    // at it separately.
    bool operator==(const Reading& other) const
    {
        return converted == other.converted && sameBits(other) &&
               std::memcmp(integers, other.integers, sizeof integers) == 0;
    }
    // Compares the bytes, so 0 and -0 differ although == calls them equal.
    bool sameBits(const Reading& other) const
    {
        for (int n = 0; n < realFields; ++n) {
            // Only a NaN is unequal to itself. Two NaNs match whatever their sign or payload.
            const bool bothNan = reals[n] != reals[n] && other.reals[n] != other.reals[n];
            if (!bothNan && std::memcmp(&reals[n], &other.reals[n], sizeof(float)) != 0) {
                return false;
            }
        }
        return true;
    }
};

// Stops at the first missing field, as a single sscanf call does. In "1 2 3 4 5.5 6 7 8" the first
// integer takes the 5, the next one meets ".5" and fails, and converted ends at 5.
Reading scanned(const std::string& line)
{
    FieldScanner scanner(line);
    Reading reading;
    for (float& real : reading.reals) {
        if (scanner.readReal(real) != FieldScanner::Result::Read) {
            return reading;
        }
        ++reading.converted;
    }
    for (int& integer : reading.integers) {
        const FieldScanner::Result result = scanner.readInteger(integer);
        if (result == FieldScanner::Result::Missing) {
            return reading;
        }
        // An integer out of range still counts as converted and the scan goes on; the flag then
        // stays set for the rest of the line.
        reading.outOfRange = reading.outOfRange || result == FieldScanner::Result::OutOfRange;
        ++reading.converted;
    }
    return reading;
}

// The C library's own reading, in the locale in force (the tests run in
// the "C" locale unless they set another).
Reading scannedByScanf(const std::string& line)
{
    Reading reading;
    float* r = reading.reals;
    int* i = reading.integers;
    const int result = std::sscanf(line.c_str(), "%f %f %f %f %d %d %d %d", &r[0], &r[1], &r[2],
                                   &r[3], &i[0], &i[1], &i[2], &i[3]);
    // sscanf returns EOF, a negative value, when the input ends before the first conversion, as
    // for an empty or blank line. scanned() has 0 there.
    reading.converted = result < 0 ? 0 : result;
    return reading;
}

// Percent-encodes control characters and the like, so a tab appears as %09 in row names and
// failure messages; blanks, signs and points stay readable.
QByteArray shown(const std::string& line)
{
    return QByteArray::fromStdString(line).toPercentEncoding(" +-.");
}

} // namespace

class FieldScannerTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsScanf_data();
    void readsAsScanf();
    void randomLinesReadAsScanf();
    void integersBeyondIntRange_data();
    void integersBeyondIntRange();
    void commaDecimalLocale();
};

void FieldScannerTest::readsAsScanf_data()
{
    QTest::addColumn<QString>("line");

    // Most rows turn on where a number ends. "1-2" needs no blank to give 1 and -2, and "1.5.5"
    // gives 1.5 and 0.5, while others break off inside an exponent, a hexadecimal prefix or a word
    // such as "infinity". In the last row 1e39 is too large for a float and -1e-46 too small, and
    // its final integer is the lowest int.
    const char* const lines[] = {
        "-58.42 0 2.86 1.09 200 200 200 0",
        "+1e1 -2.5E-1 .5 1e0 1 2 3 +4",
        "1e 2 3 4 5 6 7 8",
        "1ex 2 3 4 5 6 7 8",
        "1e+ 2 3 4 5 6 7 8",
        "100ergs 1 2 3 4 5 6 7",
        "1-2 3 4 5 6 7 8",
        "1.5.5 3 4 5 6 7 8",
        "0e5 1 2 3 4 5 6 7",
        "1e.5 2 3 4 5 6 7",
        "nan inf -infinity NAN 1 2 3 4",
        "nan(1) 2 3 4 5 6 7 8",
        "infinit 2 3 4 5 6 7 8",
        "infi 2 3 4 5 6 7 8",
        "0x1p3 0X.8 0x1e3 0x1p 1 2 3 4",
        "0x 1 2 3 4 5 6 7",
        "0x. 1 2 3 4 5 6 7",
        "0x1p2f 1 2 3 4 5 6 7",
        "-0x 1 2 3 4 5 6 7",
        ". 1 2 3 4 5 6 7",
        "- 1 2 3 4 5 6 7",
        "+.e1 1 2 3 4 5 6 7",
        "1 2 3 4 +-5 6 7 8",
        "1 2 3 4 5.5 6 7 8",
        "\t\v\f\r 1 2 3 4 5 6 7 8",
        "1 2 3 4 5 6 7 8 9",
        "1,5 2 3 4 5 6 7 8",
        "",
        "   ",
        "1e39 -1e-46 3.4028235e38 1e-45 0 -0 00012 -2147483648",
    };
    for (const char* line : lines) {
        QTest::newRow(shown(line).constData()) << QString(line);
    }
}

void FieldScannerTest::readsAsScanf()
{
    QFETCH(QString, line);
    const std::string text = line.toStdString();
    QVERIFY(scanned(text) == scannedByScanf(text));
}

void FieldScannerTest::randomLinesReadAsScanf()
{
    // Short lines of number characters, letters scanf treats specially and
    // white space, compared field by field with the C library.
    const char alphabet[] = "0123456789012345678901234567890123456789..  eE+-+-\t0xXpPaAfFnNiIty;,";
    // The fixed seed draws the same lines in every run. The standard defines the output of mt19937
    // but not that of its distributions, so plain remainders keep the lines equal across libraries
    // too.
    std::mt19937 generator(20261222u);
    for (int n = 0; n < 200000; ++n) {
        std::string line;
        const int length = static_cast<int>(generator() % 28u);
        for (int c = 0; c < length; ++c) {
            // The array's closing null must not be drawn: sscanf would end the line there, while
            // the scanner is given the whole string.
            line += alphabet[generator() % (sizeof alphabet - 1)];
        }
        const Reading ours = scanned(line);
        // scanf wraps an integer beyond the int range; such a line is not
        // read the same on purpose.
        if (ours.outOfRange) {
            continue;
        }
        QVERIFY2(ours == scannedByScanf(line), shown(line).constData());
    }
}

void FieldScannerTest::integersBeyondIntRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<int>("value");

    QTest::newRow("2147483647") << "2147483647" << true << 2147483647;
    // The literal 2147483648 does not fit an int, so the lowest int is built by subtraction.
    QTest::newRow("-2147483648") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("+0015") << "+0015" << true << 15;
    QTest::newRow("2147483648") << "2147483648" << false << 0;
    QTest::newRow("-2147483649") << "-2147483649" << false << 0;
    QTest::newRow("4294967296 (would wrap to 0)") << "4294967296" << false << 0;
    QTest::newRow("4294967299 (would wrap to 3)") << "4294967299" << false << 0;
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << false << 0;
}

void FieldScannerTest::integersBeyondIntRange()
{
    QFETCH(QString, field);
    QFETCH(bool, inRange);
    QFETCH(int, value);

    const std::string line = field.toStdString() + " 7";
    FieldScanner scanner(line);
    int read = -1;
    const FieldScanner::Result result = scanner.readInteger(read);
    QCOMPARE(result, inRange ? FieldScanner::Result::Read : FieldScanner::Result::OutOfRange);
    // For a field out of range the row's value is only a filler, and what readInteger leaves in
    // read is not checked.
    if (inRange) {
        QCOMPARE(read, value);
    }
    // Reading goes on after the field, as scanf's does.
    int next = -1;
    QCOMPARE(scanner.readInteger(next), FieldScanner::Result::Read);
    QCOMPARE(next, 7);
}

void FieldScannerTest::commaDecimalLocale()
{
    const char* const locale = "de_DE.UTF-8";
    // Copied into a string, because the next setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // On failure setlocale returns null and leaves the locale as it was, so returning here needs
    // no restoring.
    QVERIFY2(std::setlocale(LC_ALL, locale), "de_DE.UTF-8 is not installed: run scripts/setup");
    // The C library now reads "2,86" and stops at "2.86"'s point.
    float libraryReads = 0.0f;
    // Shows that the comma locale is really in force; without it the scans below would prove
    // nothing.
    const bool commaRead = std::sscanf("2,86", "%f", &libraryReads) == 1 && libraryReads == 2.86f;
    const Reading inLocale = scanned("-58.42 0 2.86 1.09 200 200 200 0");
    const Reading comma = scanned("2,86 0 2.86 1.09 200 200 200 0");
    // Restored before the checks, since a failing QVERIFY returns at once and would leave the
    // comma locale set for whatever runs next.
    std::setlocale(LC_ALL, previous.c_str());

    QVERIFY(commaRead);
    QVERIFY(inLocale == scanned("-58.42 0 2.86 1.09 200 200 200 0"));
    QCOMPARE(inLocale.converted, 8);
    QCOMPARE(inLocale.reals[0], -58.42f);
    QCOMPARE(inLocale.reals[2], 2.86f);
    // A comma is no decimal point in a setup file.
    QCOMPARE(comma.converted, 1);
    // The scan takes the 2 and the next field meets ",86", which starts no number.
    QCOMPARE(comma.reals[0], 2.0f);
}

QTEST_APPLESS_MAIN(FieldScannerTest)
#include "fieldscannertest.moc"
