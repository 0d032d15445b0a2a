// The setup file, the default table and the default rack.

#include "game/gamesetup.h"
#include "game/rackrandom.h"
#include "game/setupfile/setupline.h"
#include "game/statehash.h"
#include "objects/ball.h"
#include "objects/cuboid.h"
#include "tests/support/comparisons.h"
#include "tests/support/fixedseed.h"
#include "tests/support/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <ctime>
#include <future>
#include <limits>
#include <thread>

using testsupport::FixedSeed;
using testsupport::fixture;
using testsupport::missingFile;

// Feeds single lines and whole setup files to the reader and compares the balls, cuboids and group
// counts that come out, then checks the default table and the default rack by themselves. The line
// tests call SetupLine::parse directly; the file tests go through loadFile, which gathers the
// result of one load in a Loaded. The rack tests depend on shared state, the seed source behind
// RackRandom: a FixedSeed must stay in scope while the racks to be compared are built, and
// cleanup() clears the source after each run. The enums are declared as metatypes because the test
// rows carry them as columns.
Q_DECLARE_METATYPE(SetupLine::Section)
Q_DECLARE_METATYPE(SetupLine::Kind)
Q_DECLARE_METATYPE(SetupLine::SkipReason)

namespace {

using IdList = QList<int>;

// What one load leaves behind. The setup is kept next to the two vectors because the counts of
// solids and stripes are read from it after the load.
struct Loaded {
    std::vector<Ball> balls;
    std::vector<Cuboid> cuboids;
    GameSetup setup{""};
};

// Builds a fresh GameSetup for the path and loads into empty vectors, so the sizes and indices the
// tests check belong to this load alone. The setup must be replaced before load() is called, as
// the path is given to the constructor.
Loaded loadFile(const std::string& path)
{
    Loaded result;
    result.setup = GameSetup(path);
    result.setup.load(result.balls, result.cuboids);
    return result;
}

// Keeps the order of the vector and any repeated number, so a comparison also catches balls that
// were reordered, dropped or merged; the fixture with two white balls must give 0, 8, 0.
IdList idsOf(const std::vector<Ball>& balls)
{
    IdList ids;
    for (const Ball& b : balls) {
        ids.append(b.getId());
    }
    return ids;
}

// The ball numbers of the default rack in the order they are laid: the white first, the black
// second, then the other fourteen. The load tests take this exact list as the sign that the
// default rack was laid in place of the file's balls.
const IdList rackIds = {0, 8, 7, 1, 6, 3, 2, 4, 5, 9, 12, 15, 14, 10, 13, 11};

// The extent of a box along one axis, from the corners of its six walls, cm.
struct Extent {
    // After extentOf, low <= high whichever way the edges of the box point, since both come from a
    // scan over corners and not from corner plus edge.
    float low;
    float high;
};

// The axis is a pointer to a member of Point, so one scan serves x, y and z. Corners shared by
// several walls are visited more than once, which does not change a minimum or maximum.
Extent extentOf(const Cuboid& cuboid, float Point::*axis)
{
    // The start values are the wrong way round on purpose, so the first corner replaces both. It
    // has to be lowest() and not min(), which for float is the smallest positive normal number and
    // would give a wrong high for a box lying wholly below zero.
    Extent e{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        const WallPoints corners = cuboid.getWall(w).getPoints();
        for (int c = 0; c < 4; ++c) {
            const float v = corners[c].*axis;
            e.low = std::min(e.low, v);
            e.high = std::max(e.high, v);
        }
    }
    return e;
}

// Turns a draw of 0 to 32767 into a shift of 0 to 0.1 cm. The first draw of seed 1, 16838, gives
// 16838 / 32767 / 10, about 0.0514 cm. The test of the apex compares with ==, so the order of
// these float divisions matters: another order may round differently.
float jitter(int drawn)
{
    return static_cast<float>(drawn) / 32767.0f / 10.0f;
}

} // namespace

// Qt Test runs the private slots in the order declared. Where a slot has a partner ending in
// _data, the partner fills a table first and the slot then runs once for each row. QFETCH finds a
// column by the name of its variable, so a renamed column must be renamed in both places.
class GameSetupTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check has
    // returned early. Without it a fixed seed source left by one test would decide the racks of
    // the next.
    void cleanup() { RackRandom::setSeedSource({}); }

    void randomSequence_data();
    void randomSequence();
    void rackSeedComesFromSourceOrClock();

    void parseLine_data();
    void parseLine();
    void parsedValues();
    void sectionAfterLine();

    void loadFixtures_data();
    void loadFixtures();
    void loadKeepsFileValues();
    void loadFailurePaths_data();
    void loadFailurePaths();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void loadsTheSameInACommaDecimalLocale_data();
    void loadsTheSameInACommaDecimalLocale();

    void defaultTable_data();
    void defaultTable();
    void defaultRack_data();
    void defaultRack();
    void rackCountsReplaceEarlierCounts();
    void racksWithSameSeedAreIdentical();
    void racksInSameClockSecondAreIdentical();
};

// Worked by hand, each step is state * 1103515245 + 12345 modulo 2^32, and the draw is (state /
// 65536) % 32768. Seed 1 gives the state 1103527590, so 16838. Seed 0 gives 12345, which is below
// 65536, so 0. Seed 2^32-1 gives 3191464396, so 48697 % 32768 = 15929.
void GameSetupTest::randomSequence_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<IdList>("expected");
    // Seed 1 gives the well-known sequence of the C standard's example
    // generator; the others check the 32-bit wrap-around.
    QTest::newRow("seed 1") << 1u << IdList{16838, 5758, 10113, 17515, 31051};
    QTest::newRow("seed 0") << 0u << IdList{0, 21468, 9988};
    QTest::newRow("seed 2^32-1") << 0xffffffffu << IdList{15929, 4409, 9862};
}

// Seeds the generator directly, without the seed source, and draws as many numbers as the row
// lists, so a row may hold a sequence of any length.
void GameSetupTest::randomSequence()
{
    QFETCH(unsigned, seed);
    QFETCH(IdList, expected);
    RackRandom::seed(seed);
    IdList drawn;
    for (int n = 0; n < expected.size(); ++n) {
        drawn.append(RackRandom::next());
    }
    QCOMPARE(drawn, expected);
}

// With a source installed the seed is what the source returns; with an empty one it is the clock
// in whole seconds.
void GameSetupTest::rackSeedComesFromSourceOrClock()
{
    RackRandom::setSeedSource([] { return 4711u; });
    QCOMPARE(RackRandom::rackSeed(), 4711u);

    RackRandom::setSeedSource({});
    // The clock is read on both sides of the call because a second may begin in between; a
    // comparison with one reading would fail now and then.
    const auto before = static_cast<unsigned>(std::time(nullptr));
    const unsigned seed = RackRandom::rackSeed();
    const auto after = static_cast<unsigned>(std::time(nullptr));
    QVERIFY(seed >= before && seed <= after);
}

// One row for each rule of the line parser. fieldsConverted counts the numbers read before the
// first failure and failedField names the field that stopped the reading, empty when all were
// read. A line with enough numbers can still be skipped for its values, and then the count is full
// and the reason alone tells why.
void GameSetupTest::parseLine_data()
{
    using K = SetupLine::Kind;
    using R = SetupLine::SkipReason;
    using S = SetupLine::Section;
    QTest::addColumn<QString>("line");
    QTest::addColumn<S>("section");
    QTest::addColumn<K>("kind");
    QTest::addColumn<R>("reason");
    QTest::addColumn<int>("fieldsConverted");
    QTest::addColumn<QString>("failedField");
    QTest::addColumn<bool>("colorClamped");

    const QString white = "-58.42 0 2.86 1.09 200 200 200 0";
    const QString cushion = "-126.84 -50.11 -1 10 0 0 0 100.22 0 0 0 7 10 30 10";
    // clang-format off
    QTest::newRow("blank") << "" << S::Balls << K::Blank << R::None << 0 << "" << false;
    QTest::newRow("comment") << "; a note" << S::Balls << K::Comment << R::None << 0 << "" << false;
    QTest::newRow("bare semicolon") << ";" << S::Cuboids << K::Comment << R::None << 0 << "" << false;
    // A semicolon makes a comment only as the first character. After a space the line is read as a
    // ball, and reading stops at x with nothing converted.
    QTest::newRow("semicolon after a space") << " ;x" << S::Balls << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("balls header") << "#balls" << S::Cuboids << K::BallsHeader << R::None << 0 << "" << false;
    QTest::newRow("cuboids header") << "#cuboids" << S::Balls << K::CuboidsHeader << R::None << 0 << "" << false;
    // A header must match exactly: other capitals, a space on either side or a trailing CR turn it
    // into a data line that fails at its first number. Such a line leaves the section unchanged.
    QTest::newRow("header with capitals") << "#Balls" << S::Cuboids << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("header after a space") << " #cuboids" << S::Balls << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("header before a space") << "#cuboids " << S::Balls << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("header with CR") << "#balls\r" << S::Cuboids << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("white space only") << "   " << S::Balls << K::Skipped << R::TooFewNumbers << 0 << "x" << false;
    QTest::newRow("white ball") << white << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("leading white space") << "\t  " + white << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("exponents and signs") << "+1e1 -2.5E-1 .5 1e0 1 2 3 +4" << S::Balls << K::Ball << R::None << 8 << "" << false;
    // Reading ends after the eighth field of a ball. What follows is not looked at, so in the next
    // row even a trailing inf does not make the line NotFinite.
    QTest::newRow("ball: nine numbers") << white + " 9" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: trailing inf ignored") << white + " inf" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: seven numbers") << "1 2 2.86 1 50 0 0" << S::Balls << K::Skipped << R::TooFewNumbers << 7 << "number" << false;
    QTest::newRow("ball: no weight") << "1 2 2.86 x" << S::Balls << K::Skipped << R::TooFewNumbers << 3 << "weight" << false;
    QTest::newRow("ball: real for red") << "1 2 2.86 1 x 0 0 1" << S::Balls << K::Skipped << R::TooFewNumbers << 4 << "red" << false;
    // The colour is read as an integer, so 1.5 gives red 1 and leaves ".5", which is no integer
    // for green. That is why five fields count as converted and green is the one that failed.
    QTest::newRow("ball: 1.5 as red") << "1 2 2.86 1 1.5 0 0 1" << S::Balls << K::Skipped << R::TooFewNumbers << 5 << "green" << false;
    // The corner and the first edge take six numbers and d2x and d2y two more, so a ball's eight
    // numbers run out at d2z.
    QTest::newRow("ball line in cuboids") << white << S::Cuboids << K::Skipped << R::TooFewNumbers << 8 << "d2z" << false;
    QTest::newRow("cushion") << cushion << S::Cuboids << K::Cuboid << R::None << 15 << "" << false;
    QTest::newRow("cushion with double spaces") << "-126.84 -50.11 -1  10 0 0  0 100.22 0  0 0 7  10 30 10" << S::Cuboids << K::Cuboid << R::None << 15 << "" << false;
    QTest::newRow("cuboid: fourteen numbers") << "0 0 0 1 0 0 0 1 0 0 0 1 1 2" << S::Cuboids << K::Skipped << R::TooFewNumbers << 14 << "blue" << false;
    QTest::newRow("cuboid: d1y missing") << "0 0 0 1 ;" << S::Cuboids << K::Skipped << R::TooFewNumbers << 4 << "d1y" << false;
    // The eighth number 100.22 reads as id 100; the radius -1 then rejects it.
    QTest::newRow("cuboid line in balls") << cushion << S::Balls << K::Skipped << R::RadiusNotPositive << 8 << "" << false;
    QTest::newRow("ball: nan") << "nan 0 2.86 1 50 0 0 1" << S::Balls << K::Skipped << R::NotFinite << 8 << "" << false;
    QTest::newRow("ball: inf") << "0 -inf 2.86 1 50 0 0 1" << S::Balls << K::Skipped << R::NotFinite << 8 << "" << false;
    // 1e39 is above the largest float, about 3.4e38, and becomes infinite; it is therefore
    // reported as NotFinite, while the finite weight 3e38 further down is TooLarge.
    QTest::newRow("ball: overflow") << "0 0 1e39 1 50 0 0 1" << S::Balls << K::Skipped << R::NotFinite << 8 << "" << false;
    QTest::newRow("ball: weight NAN") << "0 0 2.86 NAN 50 0 0 1" << S::Balls << K::Skipped << R::NotFinite << 8 << "" << false;
    QTest::newRow("ball: radius 0") << "0 0 0 1 50 0 0 1" << S::Balls << K::Skipped << R::RadiusNotPositive << 8 << "" << false;
    QTest::newRow("ball: radius -2.86") << "0 0 -2.86 1 50 0 0 1" << S::Balls << K::Skipped << R::RadiusNotPositive << 8 << "" << false;
    QTest::newRow("ball: weight 0") << "0 0 2.86 0 50 0 0 1" << S::Balls << K::Skipped << R::WeightNotPositive << 8 << "" << false;
    QTest::newRow("ball: weight -1") << "0 0 2.86 -1 50 0 0 1" << S::Balls << K::Skipped << R::WeightNotPositive << 8 << "" << false;
    // Weights below the smallest normal float, 2^-126 = 1.17549435e-38: the
    // largest subnormal just below it and the subnormal 11e-45.
    QTest::newRow("ball: weight 1.17549435e-38") << "0 0 2.86 1.17549435e-38 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: weight 1.17549421e-38") << "0 0 2.86 1.17549421e-38 50 0 0 1" << S::Balls << K::Skipped << R::WeightTooSmall << 8 << "" << false;
    QTest::newRow("ball: weight 11e-45") << "0 0 2.86 11e-45 50 0 0 1" << S::Balls << K::Skipped << R::WeightTooSmall << 8 << "" << false;
    // The sign is judged before the size: -1e-40 is also below the smallest normal float, but is
    // reported as not positive. In the next row the radius is judged before the weight.
    QTest::newRow("ball: weight -1e-40") << "0 0 2.86 -1e-40 50 0 0 1" << S::Balls << K::Skipped << R::WeightNotPositive << 8 << "" << false;
    QTest::newRow("ball: radius 0, weight 1e-40") << "0 0 0 1e-40 50 0 0 1" << S::Balls << K::Skipped << R::RadiusNotPositive << 8 << "" << false;
    // The limit of 1e6 for a coordinate is inclusive; the cuboid rows check the same at the
    // negative end.
    QTest::newRow("ball: x 1e6 accepted") << "1e6 0 2.86 1 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: y above 1e6") << "0 1.5e6 2.86 1 50 0 0 1" << S::Balls << K::Skipped << R::TooLarge << 8 << "" << false;
    QTest::newRow("ball: weight 3e38") << "0 0 2.86 3e38 50 0 0 1" << S::Balls << K::Skipped << R::TooLarge << 8 << "" << false;
    // 2^32 cut down to 32 bits would be 0, the number of the white ball, and 4294967299 in the
    // next row would be 3. Both must be rejected as out of range and not be laid as those balls.
    // The rows after them check the two ends of int.
    QTest::newRow("ball: number 4294967296") << "0 0 2.86 1 50 0 0 4294967296" << S::Balls << K::Skipped << R::OutOfRange << 8 << "" << false;
    QTest::newRow("ball: number 4294967299") << "0 0 2.86 1 50 0 0 4294967299" << S::Balls << K::Skipped << R::OutOfRange << 8 << "" << false;
    QTest::newRow("ball: number 2147483648") << "0 0 2.86 1 50 0 0 2147483648" << S::Balls << K::Skipped << R::OutOfRange << 8 << "" << false;
    QTest::newRow("ball: number -2147483649") << "0 0 2.86 1 50 0 0 -2147483649" << S::Balls << K::Skipped << R::OutOfRange << 8 << "" << false;
    QTest::newRow("ball: number 2147483647") << "0 0 2.86 1 50 0 0 2147483647" << S::Balls << K::Ball << R::None << 8 << "" << false;
    // 4294967551 is 2^32 + 255 and would wrap to a valid red of 255. It must be skipped as out of
    // range, not clamped as 300 is.
    QTest::newRow("ball: red 4294967551") << "0 0 2.86 1 4294967551 0 0 1" << S::Balls << K::Skipped << R::OutOfRange << 8 << "" << false;
    // An integer out of range still counts as converted, and reading goes on. The missing eighth
    // number is then the reason reported, since completeness is judged before the values.
    QTest::newRow("ball: out of range, then too few") << "0 0 2.86 1 4294967551 0 0" << S::Balls << K::Skipped << R::TooFewNumbers << 7 << "number" << false;
    // scanf's reading of odd numbers: hexadecimal, an exponent without
    // digits (read as the number before it), numbers that run together.
    QTest::newRow("ball: hexadecimal x") << "0x1p1 0 2.86 1 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: bare exponent") << "1e 0 2.86 1 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    // A sign ends the number before it, so "1-2" gives x = 1 and y = -2, and the line still holds
    // eight numbers.
    QTest::newRow("ball: numbers run together") << "1-2 2.86 1 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    // The e is taken as the start of an exponent and is used up, so y starts at "rgs" and fails;
    // only x = 100 was converted.
    QTest::newRow("ball: exponent eats a letter") << "100ergs 2.86 1 50 0 0 1" << S::Balls << K::Skipped << R::TooFewNumbers << 1 << "y" << false;
    QTest::newRow("ball: tiny radius") << "0 0 1e-30 1 50 0 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    QTest::newRow("ball: colour 300 -5") << "0 0 2.86 1 300 -5 128 1" << S::Balls << K::Ball << R::None << 8 << "" << true;
    QTest::newRow("ball: colour 0 and 255") << "0 0 2.86 1 0 255 0 1" << S::Balls << K::Ball << R::None << 8 << "" << false;
    // Clamping is reported apart from acceptance: red 256 sets the flag although radius 0 gets the
    // line skipped.
    QTest::newRow("ball: clamped and skipped") << "0 0 0 1 256 0 0 1" << S::Balls << K::Skipped << R::RadiusNotPositive << 8 << "" << true;
    // Three ways to span no volume: an edge of length zero, two parallel edges, and three edges in
    // one plane, here with the third the sum of the other two. No two edges of the last one are
    // parallel, so a test on pairs alone would miss it.
    QTest::newRow("cuboid: zero edge") << "0 0 0 10 0 0 0 0 0 0 0 5 1 2 3" << S::Cuboids << K::Skipped << R::NoVolume << 15 << "" << false;
    QTest::newRow("cuboid: parallel edges") << "0 0 0 10 0 0 -20 0 0 0 0 5 1 2 3" << S::Cuboids << K::Skipped << R::NoVolume << 15 << "" << false;
    QTest::newRow("cuboid: coplanar edges") << "0 0 0 10 0 0 0 10 0 10 10 0 1 2 3" << S::Cuboids << K::Skipped << R::NoVolume << 15 << "" << false;
    // Each edge fits in a float, but their volume of 1e60 would not. The size limit has to catch
    // this.
    QTest::newRow("cuboid: edges too large") << "0 0 0 1e20 0 0 0 1e20 0 0 0 1e20 1 2 3" << S::Cuboids << K::Skipped << R::TooLarge << 15 << "" << false;
    QTest::newRow("cuboid: corner -1e6 accepted") << "-1e6 0 0 10 0 0 0 10 0 0 0 5 1 2 3" << S::Cuboids << K::Cuboid << R::None << 15 << "" << false;
    QTest::newRow("cuboid: corner below -1e6") << "-1.5e6 0 0 10 0 0 0 10 0 0 0 5 1 2 3" << S::Cuboids << K::Skipped << R::TooLarge << 15 << "" << false;
    // A colour that does not fit in an int gets the line skipped, and the clamped flag stays
    // false; clamping applies only to values that could be read as int.
    QTest::newRow("cuboid: colour beyond int") << "0 0 0 10 0 0 0 10 0 0 0 5 1 99999999999 3" << S::Cuboids << K::Skipped << R::OutOfRange << 15 << "" << false;
    QTest::newRow("cuboid: nan edge") << "0 0 0 10 0 0 0 10 0 0 0 nan 1 2 3" << S::Cuboids << K::Skipped << R::NotFinite << 15 << "" << false;
    QTest::newRow("cuboid: infinite corner") << "-inf 0 0 10 0 0 0 10 0 0 0 5 1 2 3" << S::Cuboids << K::Skipped << R::NotFinite << 15 << "" << false;
    // The edges (0,10,0), (10,0,0), (0,0,5) have the determinant -500. The line is accepted, so
    // the volume must be judged by its magnitude and not its sign.
    QTest::newRow("cuboid: left-handed") << "0 0 0 0 10 0 10 0 0 0 0 5 1 2 3" << S::Cuboids << K::Cuboid << R::None << 15 << "" << false;
    // Edges need not be at right angles: the third, (0,1,5), leans towards the first, (3,4,0). The
    // determinant is 125, so the box has volume.
    QTest::newRow("cuboid: slanted") << "0 0 0 3 4 0 -4 3 0 0 1 5 1 2 3" << S::Cuboids << K::Cuboid << R::None << 15 << "" << false;
    QTest::newRow("cuboid: colour -1 256 1000") << "0 0 0 10 0 0 0 10 0 0 0 5 -1 256 1000" << S::Cuboids << K::Cuboid << R::None << 15 << "" << true;
    // clang-format on
}

// Checks the whole outcome of a line, not just whether it was accepted, so that a line skipped for
// the wrong reason fails too.
void GameSetupTest::parseLine()
{
    QFETCH(QString, line);
    QFETCH(SetupLine::Section, section);
    QFETCH(SetupLine::Kind, kind);
    QFETCH(SetupLine::SkipReason, reason);
    QFETCH(int, fieldsConverted);
    QFETCH(QString, failedField);
    QFETCH(bool, colorClamped);

    const SetupLine parsed = SetupLine::parse(line.toStdString(), section);
    QCOMPARE(parsed.kind, kind);
    QCOMPARE(parsed.reason, reason);
    QCOMPARE(parsed.fieldsConverted, fieldsConverted);
    QCOMPARE(QString::fromStdString(parsed.failedField), failedField);
    QCOMPARE(parsed.colorClamped, colorClamped);
    // The components must lie in range even when the line was skipped, as in the row with radius 0
    // and red 256.
    if (colorClamped) {
        for (int component : {parsed.red, parsed.green, parsed.blue}) {
            QVERIFY(component >= 0 && component <= 255);
        }
    }
}

// Follows the numbers from the text through the parsed line into the ball or cuboid built from it.
// Floats are compared with == or exactly(), since QCOMPARE lets floats differ slightly.
void GameSetupTest::parsedValues()
{
    const SetupLine white =
        SetupLine::parse("-58.42 0 2.86 1.09 200 200 200 0", SetupLine::Section::Balls);
    QVERIFY(white.x == -58.42f && white.y == 0.0f && white.radius == 2.86f);
    QVERIFY(white.weight == 1.09f);
    QCOMPARE(white.id, 0);
    const Ball ball = white.toBall();
    // The file gives only x and y of a ball; the height of its centre is its radius, 2.86.
    QVERIFY(exactly(ball.getPosition(), Point(-58.42f, 0.0f, 2.86f)));
    QVERIFY(ball.getRadius() == 2.86f && ball.getWeight() == 1.09f);
    QCOMPARE(ball.getColor(), QColor(200, 200, 200, 255));
    QCOMPARE(ball.getId(), 0);
    QVERIFY(ball.getVelocity().isNull());

    const SetupLine clamped =
        SetupLine::parse("0 0 2.86 1 300 -5 128 1", SetupLine::Section::Balls);
    // 300 becomes 255, -5 becomes 0 and 128 stays; the alpha of 255 is not in the file.
    QCOMPARE(clamped.toBall().getColor(), QColor(255, 0, 128, 255));

    // The blue of -10 must arrive as 0 both in the parsed line and on each wall of the cuboid.
    const SetupLine box = SetupLine::parse("-126.84 -50.11 -1 10 0 0 0 100.22 0 0 0 7 10 30 -10",
                                           SetupLine::Section::Cuboids);
    QVERIFY(exactly(box.corner, Point(-126.84f, -50.11f, -1.0f)));
    QVERIFY(exactly(box.dir1, Vector(10.0f, 0.0f, 0.0f)));
    QVERIFY(exactly(box.dir2, Vector(0.0f, 100.22f, 0.0f)));
    QVERIFY(exactly(box.dir3, Vector(0.0f, 0.0f, 7.0f)));
    QCOMPARE(box.red, 10);
    QCOMPARE(box.green, 30);
    QCOMPARE(box.blue, 0);
    const Cuboid cuboid = box.toCuboid();
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        QCOMPARE(cuboid.getWall(w).getColor(), QColor(10, 30, 0, 255));
    }
}

// The parser keeps no state between lines: the caller passes in the current section and takes the
// next one from sectionAfter(). Only an exact header changes it; a misspelt header, a comment, a
// blank or a skipped line passes the section on, so the lines below are read as before.
void GameSetupTest::sectionAfterLine()
{
    using S = SetupLine::Section;
    const auto after = [](const char* line, S current) {
        return SetupLine::parse(line, current).sectionAfter(current);
    };
    QCOMPARE(after("#cuboids", S::Balls), S::Cuboids);
    QCOMPARE(after("#balls", S::Cuboids), S::Balls);
    QCOMPARE(after("#balls", S::Balls), S::Balls);
    QCOMPARE(after("#Cuboids", S::Balls), S::Balls);
    QCOMPARE(after("; #balls", S::Cuboids), S::Cuboids);
    QCOMPARE(after("", S::Cuboids), S::Cuboids);
    QCOMPARE(after("1 2 3", S::Cuboids), S::Cuboids);
}

// The cuboid counts include the seven of the default table, so 9 means two from the file. Solids
// and stripes count the balls of the two groups on the table, whether they came from the file or
// the default rack.
void GameSetupTest::loadFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<IdList>("ballIds");
    QTest::addColumn<int>("cuboidCount");
    QTest::addColumn<int>("solids");
    QTest::addColumn<int>("stripes");

    // clang-format off
    QTest::newRow("no file") << "no_such_setup_file.cfg" << rackIds << 7 << 7 << 7;
    QTest::newRow("cuboids only") << "setup_cuboids_only.cfg" << rackIds << 9 << 7 << 7;
    // A white ball alone is enough for the file's balls to stand: no rack is added, and both
    // groups count zero.
    QTest::newRow("white only") << "setup_white_only.cfg" << IdList{0} << 7 << 0 << 0;
    QTest::newRow("7 and 9 numbers") << "setup_field_counts.cfg" << IdList{0, 3, 12} << 7 << 1 << 1;
    QTest::newRow("balls before any header") << "setup_before_header.cfg" << IdList{0, 1, 9} << 8 << 1 << 1;
    QTest::newRow("header variants") << "setup_header_variants.cfg" << IdList{0, 1, 2, 3} << 8 << 3 << 0;
    // The numbers 8, 16, -1 and 99 are laid but belong to neither group; only 3 counts as a solid
    // and 12 as a stripe.
    QTest::newRow("8 and odd numbers") << "setup_odd_numbers.cfg" << IdList{0, 8, 16, -1, 99, 3, 12} << 7 << 1 << 1;
    QTest::newRow("two white balls") << "setup_two_whites.cfg" << IdList{0, 8, 0} << 7 << 0 << 0;
    QTest::newRow("no white ball") << "setup_no_white.cfg" << rackIds << 8 << 7 << 7;
    QTest::newRow("CRLF, last line without end") << "setup_crlf.cfg" << IdList{0, 1} << 8 << 1 << 0;
    QTest::newRow("poisoning lines") << "setup_poison.cfg" << IdList{0, 10, 12} << 9 << 0 << 2;
    // clang-format on
}

void GameSetupTest::loadFixtures()
{
    QFETCH(QString, file);
    QFETCH(IdList, ballIds);
    QFETCH(int, cuboidCount);
    QFETCH(int, solids);
    QFETCH(int, stripes);

    // Some rows fall back to the default rack, whose places depend on the seed; fixing it makes
    // each run lay the same table.
    const FixedSeed seed(1);
    const Loaded loaded = loadFile(fixture(file.toStdString()));
    QCOMPARE(idsOf(loaded.balls), ballIds);
    QCOMPARE(static_cast<int>(loaded.cuboids.size()), cuboidCount);
    QCOMPARE(loaded.setup.countOfSolids, solids);
    QCOMPARE(loaded.setup.countOfStripes, stripes);
    // No ball from a skipped line may reach the table: a NaN, an infinity or a zero weight here
    // would show that one did.
    for (const Ball& b : loaded.balls) {
        QVERIFY(b.getRadius() > 0.0f && std::isfinite(b.getRadius()));
        QVERIFY(b.getWeight() > 0.0f && std::isfinite(b.getWeight()));
        QVERIFY(std::isfinite(b.getPosition().x) && std::isfinite(b.getPosition().y));
    }
}

// The indices follow from the id lists in loadFixtures_data: in setup_field_counts.cfg, for
// example, index 1 is ball 3.
void GameSetupTest::loadKeepsFileValues()
{
    const Loaded counts = loadFile(fixture("setup_field_counts.cfg"));
    QVERIFY(exactly(counts.balls[1].getPosition(), Point(20.0f, 10.0f, 2.86f)));
    QCOMPARE(counts.balls[1].getColor(), QColor(50, 0, 0, 255));

    const Loaded twoWhites = loadFile(fixture("setup_two_whites.cfg"));
    QVERIFY(exactly(twoWhites.balls[0].getPosition(), Point(10.0f, 20.0f, 2.86f)));
    QVERIFY(exactly(twoWhites.balls[2].getPosition(), Point(-30.0f, -10.0f, 2.86f)));

    // The file's cuboids come after the default table, in file order.
    const Loaded cuboids = loadFile(fixture("setup_cuboids_only.cfg"));
    // The default table takes the indices 0 to 6, so the file's first cuboid is at 7.
    QCOMPARE(cuboids.cuboids[7].getWall(0).getColor(), QColor(90, 90, 90, 255));
    QCOMPARE(cuboids.cuboids[8].getWall(0).getColor(), QColor(120, 60, 0, 255));

    const Loaded poison = loadFile(fixture("setup_poison.cfg"));
    QCOMPARE(poison.balls[2].getColor(), QColor(255, 0, 128, 255));
    QCOMPARE(poison.cuboids[8].getWall(0).getColor(), QColor(0, 255, 255, 255));
    // A left-handed box must fill the same space as any other, here 0 to 10 along x, and not be
    // mirrored to the far side of its corner.
    const Extent leftHandedX = extentOf(poison.cuboids[7], &Point::x);
    QVERIFY(leftHandedX.low == 0.0f && leftHandedX.high == 10.0f);
}

void GameSetupTest::loadFailurePaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fileCuboids");

    QTest::newRow("file cannot be opened") << "no_such_setup_file.cfg" << 0;
    QTest::newRow("a directory") << "" << 0;
    QTest::newRow("no ball numbered 0") << "setup_no_white.cfg" << 1;
}

// When the file gives no usable set of balls, the result must equal a rack built without a file,
// ball by ball.
void GameSetupTest::loadFailurePaths()
{
    QFETCH(QString, file);
    QFETCH(int, fileCuboids);

    const FixedSeed seed(7);
    const Loaded loaded = loadFile(fixture(file.toStdString()));
    // Only the default rack, whatever balls the file held.
    QCOMPARE(idsOf(loaded.balls), rackIds);
    // Losing the balls does not lose the cuboids: the file without a white ball still adds its one
    // cuboid to the seven of the table.
    QCOMPARE(static_cast<int>(loaded.cuboids.size()), 7 + fileCuboids);
    QCOMPARE(loaded.setup.countOfSolids, 7);
    QCOMPARE(loaded.setup.countOfStripes, 7);

    std::vector<Ball> rack;
    // Built under the same FixedSeed as the load above. Each rack seeds the generator anew, so
    // this one must be equal although another was built before it.
    GameSetup(std::string()).buildDefaultRack(rack);
    for (std::size_t n = 0; n < rack.size(); ++n) {
        QVERIFY(rack[n] == loaded.balls[n]);
    }
}

void GameSetupTest::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("laysTheFile");

    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to /dev/zero") << "zero" << false;
    QTest::newRow("link to /dev/urandom") << "urandom" << false;
    QTest::newRow("link to a regular file") << "link" << true;
}

// The path is judged by what it leads to: a link to a regular file is read, while a FIFO or a link
// to a device counts as no file and gives the default rack.
void GameSetupTest::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, laysTheFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("game_setup.cfg").toStdString();
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    } else {
        const std::string target =
            kind == "link" ? fixture("setup_white_only.cfg") : "/dev/" + kind.toStdString();
        QVERIFY(QFile::link(QString::fromStdString(target), QString::fromStdString(path)));
    }
    // A FIFO without a writer would block the load, a device never end
    // it: the guard gives up after ten seconds instead of hanging.
    const FixedSeed seed(7);
    // The promise is shared with the thread because the thread is detached: if the wait times out,
    // this function returns while the load may still be running, and a promise on the stack would
    // be gone. The path is copied into the lambda for the same reason. A future from std::async
    // would not do, as its destructor waits for the task.
    auto loading = std::make_shared<std::promise<Loaded>>();
    std::future<Loaded> loaded = loading->get_future();
    std::thread([loading, path] { loading->set_value(loadFile(path)); }).detach();
    QVERIFY2(loaded.wait_for(std::chrono::seconds(10)) == std::future_status::ready,
             "the load did not return");
    const Loaded result = loaded.get();
    QCOMPARE(idsOf(result.balls), laysTheFile ? IdList{0} : rackIds);
    // Seven in both cases, since the file behind the link holds a white ball and no cuboids.
    QCOMPARE(result.cuboids.size(), std::size_t(7));
}

void GameSetupTest::loadsTheSameInACommaDecimalLocale_data()
{
    QTest::addColumn<QString>("file");

    for (const char* name : {"setup_poison.cfg", "setup_crlf.cfg", "setup_field_counts.cfg",
                             "setup_putback_blocked_left.cfg"}) {
        QTest::newRow(name) << name;
    }
}

// Where the comma is the decimal sign, the C library's locale-dependent functions would read
// "2.86" as 2 and stop at the point. Loading must give the same balls and cuboids under either
// locale.
void GameSetupTest::loadsTheSameInACommaDecimalLocale()
{
    QFETCH(QString, file);

    const FixedSeed seed(7);
    const std::string path = fixture(file.toStdString());
    const Loaded inC = loadFile(path);
    // Called with a null pointer, setlocale only reports the current locale. The name is copied
    // into a string because a later call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"),
             "de_DE.UTF-8 is not installed: run scripts/setup");
    const Loaded inGerman = loadFile(path);
    // The locale belongs to the whole process, so it is put back before the comparisons: a failed
    // one returns at once and would leave the German locale to the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());

    QCOMPARE(inGerman.balls.size(), inC.balls.size());
    for (std::size_t n = 0; n < inC.balls.size(); ++n) {
        QVERIFY(inGerman.balls[n] == inC.balls[n]);
        QCOMPARE(inGerman.balls[n].getRadius(), inC.balls[n].getRadius());
        QCOMPARE(inGerman.balls[n].getWeight(), inC.balls[n].getWeight());
    }
    QCOMPARE(inGerman.cuboids.size(), inC.cuboids.size());
    for (std::size_t n = 0; n < inC.cuboids.size(); ++n) {
        QVERIFY(inGerman.cuboids[n].getCenter() == inC.cuboids[n].getCenter());
        QCOMPARE(inGerman.cuboids[n].getRadius(), inC.cuboids[n].getRadius());
    }
}

// The extents are low and high of x, y and z in turn. The cushions stand on the bed, whose top is
// at z = -1. Each long side has two cushions, which end at x = -6.51 and 6.51 and leave a gap of
// 13.02 cm between them.
void GameSetupTest::defaultTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<float>>("extents");
    QTest::addColumn<QColor>("color");

    const QColor cushion(10, 30, 10, 255);
    // clang-format off
    QTest::newRow("bed") << 0 << QList<float>{-126.84f, 126.84f, -68.42f, 68.42f, -11, -1} << QColor(0, 80, 0, 255);
    QTest::newRow("end -x") << 1 << QList<float>{-126.84f, -116.84f, -50.11f, 50.11f, -1, 6} << cushion;
    QTest::newRow("end +x") << 2 << QList<float>{116.84f, 126.84f, -50.11f, 50.11f, -1, 6} << cushion;
    QTest::newRow("side -y -x") << 3 << QList<float>{-108.53f, -6.51f, -68.42f, -58.42f, -1, 6} << cushion;
    QTest::newRow("side -y +x") << 4 << QList<float>{6.51f, 108.53f, -68.42f, -58.42f, -1, 6} << cushion;
    QTest::newRow("side +y -x") << 5 << QList<float>{-108.53f, -6.51f, 58.42f, 68.42f, -1, 6} << cushion;
    QTest::newRow("side +y +x") << 6 << QList<float>{6.51f, 108.53f, 58.42f, 68.42f, -1, 6} << cushion;
    // clang-format on
}

void GameSetupTest::defaultTable()
{
    QFETCH(int, index);
    QFETCH(QList<float>, extents);
    QFETCH(QColor, color);

    std::vector<Cuboid> cuboids;
    cuboids.push_back(Cuboid()); // the table is appended, not laid over
    GameSetup(std::string()).buildDefaultTable(cuboids);
    QCOMPARE(static_cast<int>(cuboids.size()), 8);
    // One further than the row says, because of the cuboid put in before the table.
    const Cuboid& cuboid = cuboids[static_cast<std::size_t>(index) + 1];
    const Extent x = extentOf(cuboid, &Point::x);
    const Extent y = extentOf(cuboid, &Point::y);
    const Extent z = extentOf(cuboid, &Point::z);
    // The far faces are sums of a corner and an edge: allow their rounding.
    const float tolerance = 1e-4f;
    const float got[] = {x.low, x.high, y.low, y.high, z.low, z.high};
    for (int n = 0; n < 6; ++n) {
        QVERIFY2(std::fabs(got[n] - extents[n]) <= tolerance,
                 qPrintable(QString("extent %1: %2").arg(n).arg(got[n])));
    }
    // The corner itself is exact: the inner faces are the playing area's
    // limits.
    QVERIFY(x.low == extents[0] && y.low == extents[2] && z.low == extents[4]);
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        QCOMPARE(cuboid.getWall(w).getColor(), color);
    }
}

void GameSetupTest::defaultRack_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("firstDraw");
    QTest::addColumn<int>("secondDraw");
    // Every centre, bit for bit (the StateHash of the rack).
    QTest::addColumn<QString>("hash");

    QTest::newRow("seed 1") << 1u << 16838 << 5758 << "a0750d197b13b795";
    QTest::newRow("seed 0") << 0u << 0 << 21468 << "5c176d5a307ebdbe";
    QTest::newRow("seed 2^32-1") << 0xffffffffu << 15929 << 4409 << "b0af77272aed7ca6";
}

// Checks the rack first by its geometry, then by the attributes of each ball, and last by the hash
// of all centres. The geometry allows for the small random shifts; the hash does not.
void GameSetupTest::defaultRack()
{
    QFETCH(unsigned, seed);
    QFETCH(int, firstDraw);
    QFETCH(int, secondDraw);
    QFETCH(QString, hash);

    const FixedSeed fixed(seed);
    std::vector<Ball> balls;
    GameSetup setup{std::string()};
    setup.buildDefaultRack(balls);
    QCOMPARE(idsOf(balls), rackIds);
    QCOMPARE(setup.countOfSolids, GameSetup::rackGroupSize);
    QCOMPARE(setup.countOfStripes, GameSetup::rackGroupSize);

    // The white ball on its spot, then the triangle: five rows across the
    // table's axis, 5.434 cm apart (touching balls, 5.72 cm apart, in a
    // triangle), the apex on the axis nearest the white ball, the black in
    // the middle of the third row at (80, 0). The two draws move a few of
    // the balls by up to 0.1 cm, away from or along their row.
    const float a = jitter(firstDraw);
    const float b = jitter(secondDraw);
    QVERIFY(a >= 0.0f && a <= 0.1f && b >= 0.0f && b <= 0.1f);
    QVERIFY(exactly(balls[0].getPosition(), Point(GameSetup::whiteSpotX, 0.0f, 2.86f)));
    // The black is compared exactly because neither draw may move it.
    QVERIFY(exactly(balls[1].getPosition(), Point(80.0f, 0.0f, 2.86f)));
    const float rowSpacing = 5.434f;
    const float diameter = 5.72f;
    // The third row is at x = 80 and the apex two rows nearer the white ball, at 80 - 10.868 =
    // 69.132.
    const float apexX = 80.0f - 2.0f * rowSpacing;
    std::vector<int> perRow(5, 0);
    for (std::size_t n = 1; n < balls.size(); ++n) {
        const Point centre = balls[n].getPosition();
        const float rowFromApex = (centre.x - apexX) / rowSpacing;
        // A shift of 0.1 cm is less than 0.02 of a row, so rounding cannot put a ball in the wrong
        // row.
        const int row = static_cast<int>(std::lround(rowFromApex));
        QVERIFY2(row >= 0 && row < 5 && std::fabs(centre.x - (apexX + row * rowSpacing)) <= 0.1f,
                 qPrintable(QString("ball %1 off its row").arg(balls[n].getId())));
        ++perRow[static_cast<std::size_t>(row)];
        // Across the row the places lie a diameter apart, centred on the axis.
        const float place = centre.y / diameter + row / 2.0f;
        QVERIFY2(std::fabs(place - std::round(place)) * diameter <= 0.1f + 1e-4f,
                 qPrintable(QString("ball %1 off its place").arg(balls[n].getId())));
    }
    QCOMPARE(perRow, std::vector<int>({1, 2, 3, 4, 5}));
    // The search starts at the second ball, as the white comes first and is not part of the
    // triangle.
    const auto apex =
        std::min_element(balls.begin() + 1, balls.end(), [](const Ball& l, const Ball& r) {
            return l.getPosition().x < r.getPosition().x;
        });
    QVERIFY(apex->getPosition().y == 0.0f);
    // The first draw moves the apex towards the white ball along the axis: with seed 1 to about
    // 69.132 - 0.051 = 69.081.
    QVERIFY(apex->getPosition().x == apexX - a);

    for (const Ball& ball : balls) {
        QVERIFY(ball.getPosition().z == 2.86f);
        QVERIFY(ball.getRadius() == 2.86f);
        QVERIFY(ball.getVelocity().isNull());
        QVERIFY(!ball.isMoving());
        if (ball.isWhite()) {
            QVERIFY(ball.getWeight() == 1.09f);
            QCOMPARE(ball.getColor(), QColor(200, 200, 200, 255));
        } else {
            QVERIFY(ball.getWeight() == 1.0f);
            const QColor expected = ball.isBlack()   ? QColor(0, 0, 0, 255)
                                    : ball.isSolid() ? QColor(50, 0, 0, 255)
                                                     : QColor(0, 10, 50, 255);
            QCOMPARE(ball.getColor(), expected);
        }
    }
    // A different hash says only that some centre has changed, by as little as one bit; the checks
    // above tell which rule was broken.
    QCOMPARE(QString::fromStdString(StateHash::toText(StateHash::of(balls))), hash);
}

// The counts are set for each rack and not added up: the start values 3 and -2 must vanish, and
// two racks in a row still give 7 and 7. The balls themselves are appended, 2 * 16 = 32, so the
// caller must clear the vector for a new table.
void GameSetupTest::rackCountsReplaceEarlierCounts()
{
    std::vector<Ball> balls;
    GameSetup setup{std::string()};
    setup.countOfSolids = 3;
    setup.countOfStripes = -2;
    setup.buildDefaultRack(balls);
    setup.buildDefaultRack(balls);
    QCOMPARE(static_cast<int>(balls.size()), 32);
    QCOMPARE(setup.countOfSolids, 7);
    QCOMPARE(setup.countOfStripes, 7);
}

// Compares two racks of one seed, then one of the next seed. The inner blocks end the first
// FixedSeed before the second begins.
void GameSetupTest::racksWithSameSeedAreIdentical()
{
    std::vector<Ball> first;
    std::vector<Ball> second;
    std::vector<Ball> other;
    {
        const FixedSeed seed(1767225600u);
        GameSetup(std::string()).buildDefaultRack(first);
        RackRandom::next(); // the generator is seeded afresh for every rack
        GameSetup(std::string()).buildDefaultRack(second);
    }
    {
        const FixedSeed seed(1767225601u);
        GameSetup(std::string()).buildDefaultRack(other);
    }
    // One differing ball is enough, because the draws move only some of the balls and the rest are
    // equal for every seed.
    bool anyDifferent = false;
    for (std::size_t n = 0; n < first.size(); ++n) {
        QVERIFY(first[n] == second[n]);
        anyDifferent = anyDifferent || !(first[n] == other[n]);
    }
    QVERIFY(anyDifferent);
}

// Runs without a FixedSeed, so the clock gives the seed. When the clock shows the same second
// before and after, both racks were seeded with it and must be equal.
void GameSetupTest::racksInSameClockSecondAreIdentical()
{
    // Retried when the clock ticks over between the two racks.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::vector<Ball> first;
        std::vector<Ball> second;
        const unsigned before = RackRandom::clockSeconds();
        GameSetup(std::string()).buildDefaultRack(first);
        GameSetup(std::string()).buildDefaultRack(second);
        // The two racks may have had different seeds, so this attempt proves nothing either way
        // and is thrown away.
        if (RackRandom::clockSeconds() != before) {
            continue;
        }
        for (std::size_t n = 0; n < first.size(); ++n) {
            QVERIFY(first[n] == second[n]);
        }
        // Leaves after the first attempt that counts; the failure below is reached only when all
        // five were thrown away.
        return;
    }
    QFAIL("the clock kept ticking over");
}

// Runs the tests without an application object; none of them needs an event loop.
QTEST_APPLESS_MAIN(GameSetupTest)
#include "gamesetuptest.moc"
