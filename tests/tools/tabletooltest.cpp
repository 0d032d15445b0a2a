// kestrune-table, run as a program: the check report, the shots and the
// soak, their exit statuses and their error messages.

#include "game/gamesetup.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The outcome of one run of the tool. The status stays at -1 until the tool has ended normally, so
// a run that crashed or timed out fails every comparison with the real exit statuses 0, 1 and 2;
// its output is then empty and the error text says why.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Starts the built tool, blocks until it ends and collects its two streams separately. The
// arguments go to the process as a list and not through a shell, so words with blanks, quotes or
// leading dashes arrive unchanged. The default limit is 300000 ms, five minutes; a test that
// expects the tool might hang passes a shorter one.
Run runTool(const QStringList& args,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
            int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTRUNE_TABLE_TOOL), args);
    Run run;
    // The wait returns false on a timeout and also when the program could not be started; the exit
    // status tells a crash from a normal end. Killing and then waiting once more leaves no child
    // running when the QProcess is destroyed. After a crash the kill finds nothing to end and does
    // no harm.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("the tool did not finish normally");
        return run;
    }
    // An exit code means something just after a normal exit, which the test above has made sure
    // of.
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs a `kestrune-table shoot ...` command line that the tool printed;
// its words hold no spaces.
Run runPrinted(const QString& commandLine)
{
    // The first word is the program's name as printed; runTool supplies the path of the built tool
    // itself, so the name is dropped. From "kestrune-table shoot --seed 5 0:50" the tool gets
    // "shoot", "--seed", "5" and "0:50". Left in, the name would be taken for the command.
    return runTool(commandLine.split(' ', Qt::SkipEmptyParts).mid(1));
}

// Runs the tool with its standard error on a pseudo-terminal (standard
// output goes to /dev/null) and answers what reached the terminal, with the
// exit status and the run's wall time in seconds.
struct TerminalRun {
    QByteArray err;
    int status = -1;
    double seconds = 0.0;
};

TerminalRun runOnATerminal(const QStringList& args)
{
    std::vector<QByteArray> words{QByteArray(KESTRUNE_TABLE_TOOL)};
    for (const QString& arg : args) {
        words.push_back(arg.toUtf8());
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    TerminalRun run;
    QElapsedTimer timer;
    timer.start();
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) {
        return run;
    }
    char buffer[4096];
    ssize_t got = 0;
    // Linux answers EIO once the child has closed the terminal.
    while ((got = ::read(terminal, buffer, sizeof buffer)) > 0) {
        run.err.append(buffer, static_cast<int>(got));
    }
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The macro must be a quoted string: the preprocessed literal is joined with "/" at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(KESTRUNE_TOOL_FIXTURES_DIR "/") + QLatin1String(name);
}

QString table(const char* name)
{
    return QStringLiteral(KESTRUNE_TABLES_DIR "/") + QLatin1String(name);
}

// Reads without the text flag, so CR LF line ends stay as they are in the file. A file that cannot
// be opened gives a null string, which compares equal to an empty one; tests that need the text to
// exist check for emptiness or compare it with output that is not empty.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Plays shots with --json and returns the report's root object. A run that fails, or output that
// is not a JSON object, gives an empty object, in which a looked-up value falls back to its
// default: 0, false, an empty string or an empty array.
QJsonObject shootJson(const QStringList& args)
{
    const Run run = runTool(QStringList{"shoot", "--json"} + args);
    if (run.status != 0) {
        return QJsonObject();
    }
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

// The value of the first line "  name: value" of a text report.
QString field(const QString& text, const QString& name, int occurrence = 0)
{
    // The name is escaped because report names may hold characters that mean something in a
    // pattern. With the multiline option ^ and $ match at each line, so the capture is the rest of
    // that one line. The leading blanks let the same call find indented lines of a shot and
    // unindented ones such as the state hash.
    const QRegularExpression pattern(QStringLiteral("^\\s*") + QRegularExpression::escape(name) +
                                         QStringLiteral(": (.*)$"),
                                     QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    // Counts the matches from 0: with occurrence 2 the first two matching lines are passed over
    // and the third one's value is returned. In a report of several shots this makes the
    // occurrence the index of the shot, provided the line is printed once for each shot.
    for (int n = 0; matches.hasNext(); ++n) {
        const QRegularExpressionMatch match = matches.next();
        if (n == occurrence) {
            return match.captured(1);
        }
    }
    // Fewer matching lines than asked for give an empty string, so a comparison with an expected
    // value fails instead of reading another shot's line.
    return QString();
}

// The elements of an SVG drawing that carry a class, in document order,
// with their attributes; empty when the drawing is not well-formed XML.
struct SvgElement {
    QString name;
    QXmlStreamAttributes attributes;
    // An attribute the element lacks gives an empty string, which lets the search below compare
    // without asking first whether the attribute is there.
    QString value(const char* attribute) const
    {
        return attributes.value(QLatin1String(attribute)).toString();
    }
};

// Reads the drawing as a stream of XML tokens and keeps the start elements that have a class. On
// failure the list is empty and the error says why; on success the error is left untouched, so the
// caller must pass an empty string and test it before using the list.
std::vector<SvgElement> svgElements(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return {};
    }
    QXmlStreamReader xml(&file);
    std::vector<SvgElement> elements;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        // After a syntax error the reader yields an invalid token and reports its end, so broken
        // XML leaves this loop too; the check after the loop tells the two ends apart.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // The first start element of a document is its root. Its name and namespace are both
        // checked, since a viewer does not draw an svg element outside the SVG namespace. The flag
        // goes up before the check, so later elements skip it.
        if (!rootSeen) {
            rootSeen = true;
            if (xml.name() != QLatin1String("svg") ||
                xml.namespaceUri() != QLatin1String("http://www.w3.org/2000/svg")) {
                error = "the root is not an SVG element";
                return {};
            }
        }
        if (xml.attributes().hasAttribute(QLatin1String("class"))) {
            elements.push_back({xml.name().toString(), xml.attributes()});
        }
    }
    // The elements gathered before the break are thrown away, so that a test cannot pass on the
    // first half of a damaged drawing.
    if (xml.hasError()) {
        error = xml.errorString();
        return {};
    }
    return elements;
}

// Finds an element by its class and, unless the ball is empty, by the ball's number. The class
// must equal the whole attribute. The pointer points into the caller's vector and holds just as
// long as that vector lives unchanged; null means there are not enough matches.
const SvgElement* findElement(const std::vector<SvgElement>& elements, const QString& cls,
                              const QString& ball, int occurrence = 0)
{
    for (const SvgElement& element : elements) {
        // The count comes last so that it steps down just for elements that passed the other
        // tests. With occurrence 1 the first match compares 1 with 0, fails and leaves 0; the
        // second match compares 0 with 0 and is returned.
        if (element.value("class") == cls &&
            (ball.isEmpty() || element.value("data-ball") == ball) && occurrence-- == 0) {
            return &element;
        }
    }
    return nullptr;
}

// Takes the first pair of a points list: "95,54 110,54" gives (95, 54). A part that is absent or
// not a number reads as 0, so an empty list gives (0, 0).
QPointF firstPoint(const QString& points)
{
    const QStringList xy = points.section(' ', 0, 0).split(',');
    return QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
}

// Negative section numbers count from the end: "95,54 110,54" gives (110, 54). The list must not
// end in a blank, or the last section is empty and the point comes out as (0, 0).
QPointF lastPoint(const QString& points)
{
    const QStringList xy = points.section(' ', -1, -1).split(',');
    return QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
}

// Returns the first ball with this number, and an empty object when it is no longer on the table.
// White is number 0 and black number 8 in the tests here.
QJsonObject ballNumbered(const QJsonArray& balls, int number)
{
    for (const QJsonValue& ball : balls) {
        if (ball.toObject().value("number").toInt() == number) {
            return ball.toObject();
        }
    }
    return QJsonObject();
}

// The deepest overlap of two balls of a shot's report, cm, for balls of
// the default rack (radius 2.86 cm).
double deepestOverlap(const QJsonArray& balls)
{
    // Two balls touch when their centres are one diameter apart, 5.72 cm here; a smaller distance
    // is overlap. Centres 5.70 cm apart count as 0.02 cm deep.
    const double diameter = 2.0 * 2.86;
    double deepest = 0.0;
    for (int a = 0; a < balls.size(); ++a) {
        const QJsonObject first = balls[a].toObject();
        // Starting after the first ball measures each pair once and keeps a ball from being
        // measured against itself, which would give a full diameter of overlap.
        for (int b = a + 1; b < balls.size(); ++b) {
            const QJsonObject second = balls[b].toObject();
            const double distance =
                std::hypot(first.value("x").toDouble() - second.value("x").toDouble(),
                           first.value("y").toDouble() - second.value("y").toDouble(),
                           first.value("z").toDouble() - second.value("z").toDouble());
            // Balls that lie apart give a negative depth, which the starting value of 0 absorbs: a
            // table without overlaps returns 0.
            deepest = std::max(deepest, diameter - distance);
        }
    }
    return deepest;
}

// JSON numbers are read as doubles. Narrowing one back to float gives a value that can be compared
// with == to a float literal or to a float parsed from the text report; the double itself would
// differ from most of them in its last digits.
float asFloat(const QJsonValue& value)
{
    return static_cast<float>(value.toDouble());
}

// FNV-1a, 64 bits, fed with 32-bit words byte by byte, low byte first.
std::uint64_t fnvWords(const std::vector<std::uint32_t>& words)
{
    // The offset basis of 64-bit FNV-1a; the multiplier below is its prime. The product must wrap
    // modulo 2^64, which unsigned arithmetic does.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint32_t word : words) {
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting takes the bytes in the same order on every machine: the word 0x12345678
            // feeds 0x78, 0x56, 0x34 and 0x12. The XOR has to come before the multiplication; the
            // other order is plain FNV-1 and gives other hashes.
            hash ^= (word >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Copies the bytes, since reading a float through an integer pointer is undefined in C++. Unlike
// ==, the bits tell +0 from -0: +0 gives 0 and -0 has the sign bit set.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

class TableToolTest : public QObject {
    Q_OBJECT

private slots:
    void checkReport_data();
    void checkReport();
    void checkOfAPileOfBallsStaysBounded();
    void unreadableFile_data();
    void unreadableFile();
    void tableWithoutAWhiteBallIsRefused_data();
    void tableWithoutAWhiteBallIsRefused();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void checkReadsTheSameInACommaDecimalLocale_data();
    void checkReadsTheSameInACommaDecimalLocale();
    void shootsThatOnceWentWrong_data();
    void shootsThatOnceWentWrong();
    void shootsOnHandWrittenTables_data();
    void shootsOnHandWrittenTables();
    void checkAgreesWithLoader_data();
    void checkAgreesWithLoader();
    void usageErrors_data();
    void usageErrors();
    void renderLeavesNoPartialFile_data();
    void renderLeavesNoPartialFile();
    void outputTargets_data();
    void outputTargets();
    void shootSvgDrawsTheShots();
    void shootSvgMarksABallRemovedInside();
    void checkSvgRingsTheWarnings();
    void helpPrintsUsage_data();
    void helpPrintsUsage();
    void versionNamesTheProject();
    void manualPageNamesEveryOption();
    void shootPlaysUntilTheGameIsOver();
    void shootTurnsCounterClockwise_data();
    void shootTurnsCounterClockwise();
    void shootJsonAgreesWithText();
    void shootIsRepeatable();
    void playedGamesReplayWithShoot_data();
    void playedGamesReplayWithShoot();
    void playSummarisesEachPlayer();
    void playJsonIsOneLineAGame();
    void interruptedPlayHasPrintedEveryFinishedGame();
    void progressOnATerminal_data();
    void progressOnATerminal();
    void suggestionPlaysAsExpected_data();
    void suggestionPlaysAsExpected();
    void stateHashCoversEveryBall();
    void soakPassesOnTheDefaultTable();
    void soakFailureRepeatsWithItsCommandLine();
    void soakFailsABallRemovedInside();
    void soakReportsFusedBalls();
    void soakReportsABallAboveTheCloth();
};

// A row names a pair of fixtures: the table in NAME.cfg and its complete report in NAME.expected.
// Status 1 belongs to the tables without a white ball, for which the game lays its default rack;
// warnings by themselves leave the status at 0.
void TableToolTest::checkReport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");

    // Every kind of line, with CR LF line ends and a last line without one.
    QTest::newRow("lines") << "check_lines" << 0;
    QTest::newRow("warnings") << "check_warnings" << 0;
    QTest::newRow("no white ball") << "check_no_white" << 1;
    QTest::newRow("empty") << "check_empty" << 1;
    QTest::newRow("misspelled headers") << "check_misspelled_header" << 0;
    QTest::newRow("no black ball") << "check_no_black" << 0;
    QTest::newRow("numbers beyond the limits") << "check_numbers" << 0;
    // Decimal commas, with the number as it should be written.
    QTest::newRow("decimal commas") << "check_comma" << 0;
    // Six balls on one point: each lists the first three it overlaps.
    QTest::newRow("a pile of overlaps") << "check_pile" << 0;
}

// Compares the whole report as text, so a change to the wording or the order of its lines has to
// be carried into the expected files. The error stream is compared first because its text explains
// most failures better than a wrong status does.
void TableToolTest::checkReport()
{
    QFETCH(QString, file);
    QFETCH(int, status);

    const Run run = runTool({"check", fixture(qPrintable(file + ".cfg"))});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, readText(fixture(qPrintable(file + ".expected"))));
}

void TableToolTest::checkOfAPileOfBallsStaysBounded()
{
    // Every one of 6,000 balls on one point overlaps every other: 17,997,000
    // pairs, which a report of every pair would keep and print (gigabytes).
    constexpr int ballCount = 6000;
    // 6000 * 5999 / 2 = 17,997,000; the leading 1LL makes the product a long long from the start.
    constexpr long long pairs = 1LL * ballCount * (ballCount - 1) / 2;
    // A ball lists at most three of the balls after it. The first 5,997 balls have at least three
    // later ones and list 17,991 pairs; the last but two lists 2, the last but one lists 1 and the
    // last none, 17,994 in all.
    constexpr long long listed = 3LL * (ballCount - 3) + 2 + 1;
    // 102,400 KiB, or 100 MiB, in the unit that the measuring program prints.
    constexpr long peakLimitKib = 100 * 1024;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("pile.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#balls\n");
    for (int b = 0; b < ballCount; ++b) {
        file.write(QByteArray("0 0 2.86 1 50 0 0 ") + QByteArray::number(b % 16) + '\n');
    }
    // Closing writes out what is still buffered; the tool would otherwise read a file that lacks
    // its end.
    file.close();

    QProcess process;
    // The measuring program runs the tool as its child and passes on the tool's output and exit
    // status, so both are checked as if the tool had been started directly. Its own line about the
    // peak follows on the error stream.
    process.start(QStringLiteral(KESTRUNE_PEAK_RSS),
                  {QStringLiteral(KESTRUNE_TABLE_TOOL), "check", path});
    QVERIFY(process.waitForFinished(300000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QByteArray out = process.readAllStandardOutput();
    QCOMPARE(process.exitCode(), 0);
    // The pattern covers the whole error stream, so it also fails when the tool printed an error
    // of its own before the peak.
    const QRegularExpressionMatch peak = QRegularExpression("^peak-rss-kib: (\\d+)\n$").match(err);
    QVERIFY2(peak.hasMatch(), qPrintable(err));
    QVERIFY2(peak.captured(1).toLong() < peakLimitKib, qPrintable(err));

    const QString report = QString::fromUtf8(out);
    // The bracket before the words and the number after them belong to the line of one listed
    // pair. The two kinds of summary line, "also overlaps" and "pairs of balls overlap", do not
    // match and are checked on their own.
    QCOMPARE(report.count(QRegularExpression("\\) overlaps ball \\d+ ")), listed);
    // The first ball overlaps the 5,999 balls after it and lists three of them, which leaves
    // 5,996.
    QVERIFY(report.contains("warning: line 2: ball 0 (white) also overlaps 5996 more balls of "
                            "later lines\n"));
    QVERIFY(report.contains(QString("warning: %1 pairs of balls overlap in all, %2 of them "
                                    "listed above\n")
                                .arg(pairs)
                                .arg(listed)));
    // A line per ball and a few per overlapping ball: some 30,000 lines.
    QVERIFY2(out.size() < 4 * 1024 * 1024, qPrintable(QString::number(out.size())));
}

// Each command stops just where the path belongs; the test appends it. The two kinds of reason are
// an error text of the system and one that the tool words itself, because opening a directory for
// reading can succeed and fail just at the first read.
void TableToolTest::unreadableFile_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    const QString missing = fixture("no_such_file.cfg");
    const QString directory = QStringLiteral(KESTRUNE_TOOL_FIXTURES_DIR);
    QTest::newRow("check missing")
        << QStringList{"check"} << missing << "No such file or directory";
    QTest::newRow("check directory") << QStringList{"check"} << directory << "it is a directory";
    // The game would lay the default rack for a file it cannot open; a
    // tool that was given a table says so instead of playing another one.
    QTest::newRow("shoot missing")
        << QStringList{"shoot", "--table"} << missing << "No such file or directory";
    QTest::newRow("soak directory")
        << QStringList{"soak", "--shots", "1", "--table"} << directory << "it is a directory";
}

// A table that cannot be read ends with status 2, not with the 1 that check gives for a readable
// table without a white ball. The error stream must hold this one line and no pointer to the help,
// since the command line itself was right.
void TableToolTest::unreadableFile()
{
    QFETCH(QStringList, command);
    QFETCH(QString, path);
    QFETCH(QString, reason);

    const Run run = runTool(command + QStringList{path});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, "kestrune-table: cannot read " + path + ": " + reason + "\n");
}

void TableToolTest::tableWithoutAWhiteBallIsRefused_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("content");

    QFile noWhite(fixture("check_no_white.cfg"));
    QVERIFY(noWhite.open(QIODevice::ReadOnly));
    const QByteArray balls = noWhite.readAll();
    // Bytes of a program, NULs among them, with no line that reads as a
    // white ball.
    const QByteArray binary = QByteArray("\x7f"
                                         "ELF\x02\x01\x01\0\0\0\xff\xfe\n\0\x80",
                                         16);
    const QStringList play = {"play", "--seed", "1"};
    const QStringList suggest = {"suggest", "--seed", "1", "0:50"};
    QTest::newRow("play, no white ball") << play << balls;
    QTest::newRow("play, empty") << play << QByteArray();
    QTest::newRow("play, binary") << play << binary;
    QTest::newRow("suggest, no white ball") << suggest << balls;
    QTest::newRow("suggest, empty") << suggest << QByteArray();
    QTest::newRow("suggest, binary") << suggest << binary;
}

// The game would lay the default rack for such a file; the tool says so and
// plays nothing, as check does, so that a mistyped table is never silently
// replaced.
void TableToolTest::tableWithoutAWhiteBallIsRefused()
{
    QFETCH(QStringList, command);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("table.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    const Run run = runTool(command + QStringList{"--table", path});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, "kestrune-table: " + path + ": no white ball; the default rack is laid\n");
    const Run checked = runTool({"check", path});
    QCOMPARE(checked.status, 1);
    QVERIFY2(field(checked.out, "lays").startsWith("the default rack"), qPrintable(checked.out));
}

// An empty target asks for a FIFO; any other target is a device that the path will be a symbolic
// link to.
void TableToolTest::specialFilesAreRefused_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("target");

    QTest::newRow("check a FIFO") << QStringList{"check"} << QString();
    QTest::newRow("check a link to /dev/zero") << QStringList{"check"} << "/dev/zero";
    QTest::newRow("shoot on a link to /dev/urandom")
        << QStringList{"shoot", "--table"} << "/dev/urandom";
}

void TableToolTest::specialFilesAreRefused()
{
    QFETCH(QStringList, command);
    QFETCH(QString, target);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("game_setup.cfg");
    if (target.isEmpty()) {
        // Nothing ever opens this FIFO for writing, so a tool that simply opened it for reading
        // would wait for good.
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    } else {
        QVERIFY(QFile::link(target, path));
    }
    // Reading either would block or never end; ten seconds are plenty.
    const Run run =
        runTool(command + QStringList{path}, QProcessEnvironment::systemEnvironment(), 10000);
    // A tool that hangs is killed at the time limit and keeps the status -1, so the test fails
    // here and does not hang itself. The message names the path as it was given, not the target of
    // the link.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, "kestrune-table: cannot read " + path + ": not a regular file\n");
}

void TableToolTest::checkReadsTheSameInACommaDecimalLocale_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("check_lines.cfg") << fixture("check_lines.cfg");
    for (const char* name : {"practice.cfg", "nineball.cfg", "obstacles.cfg", "flower.cfg"}) {
        QTest::newRow(name) << table(name);
    }
}

// The numbers in these files have decimal points. A conversion that follows the locale would stop
// at the point where the comma is the decimal sign, reading 2.86 as 2, and the two reports would
// differ.
void TableToolTest::checkReadsTheSameInACommaDecimalLocale()
{
    QFETCH(QString, path);

    // A changed copy of the environment for the child process; the test's own locale stays as it
    // is. LC_ALL outranks the other locale variables, so whatever the machine has set cannot undo
    // it.
    QProcessEnvironment german = QProcessEnvironment::systemEnvironment();
    german.insert("LC_ALL", "de_DE.UTF-8");
    const Run inGerman = runTool({"check", path}, german);
    // The run to compare with has the environment of the test process, unchanged.
    const Run inC = runTool({"check", path});
    QCOMPARE(inGerman.err, QString());
    QCOMPARE(inGerman.out, inC.out);
    QCOMPARE(inGerman.status, inC.status);
}

void TableToolTest::shootsThatOnceWentWrong_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("shots");
    QTest::addColumn<int>("subSteps");
    QTest::addColumn<QString>("pocketed");
    QTest::addColumn<QString>("hash");

    const QString fixtures = QStringLiteral(KESTRUNE_FIXTURES_DIR "/");
    // Balls 0 and 1 are laid 0.07 cm apart. Answering the pair pass after
    // pass, whether they approached or not, once put their centres on one
    // point during the second shot; the white now drives ball 1 off and
    // both shots run their course.
    QTest::newRow("centres meet") << QStringList{"--table",
                                                 fixtures + "setup_coincident_centres.cfg"}
                                  << QStringList{"0:80", "0:80"} << 970 << "none"
                                  << "9f033eac35b70b74";
    // The white passes a cushion's end within one sub-step; it bounces off
    // the edge and drops into the corner pocket instead of being lost in the
    // cushion (the put-back white makes both end on the same state).
    QTest::newRow("past a cushion's end")
        << QStringList{"--table", fixtures + "setup_jaw_entry.cfg"} << QStringList{"291.91:100"}
        << 4 << "0"
        << "241ef380dfbe291e";
    // In the third shot the white bounces off a jaw's edge at the +x corner
    // pocket of the +y side. Beyond the end of the jaw's inner face and
    // moving away from it, it was once answered at that face pass after pass
    // and left inside the cushion's band; it drops into the corner pocket in
    // the ninth sub-step.
    QTest::newRow("white beyond a jaw's face")
        << QStringList{"--seed", "1"} << QStringList{"132.13:51", "42.32:7", "100.42:93"} << 9
        << "0"
        << "316ab8df2e16eda1";
    // The eighth shot once left the white 0.371 cm inside a middle pocket's
    // jaw; the white drops into that pocket in the shot's first sub-step.
    QTest::newRow("white at a middle pocket's jaw")
        << QStringList{"--seed", "3"}
        << QStringList{"296.40:18", "173.77:87", "7.23:89",   "124.42:45",
                       "310.87:6",  "38.32:85",  "191.92:50", "251.58:100"}
        << 1 << "0"
        << "fce4a9f3ed35de3a";
    // The two balls numbered 13, laid on one point, once ended up
    // 1.3367e-23 cm apart, closer than a float length tells from 0;
    // answering them made velocities that were not numbers, and the shot
    // never ended. Every ball now comes to rest on the cloth (two whites
    // of radius 2.866 met the others along leaning lines and once left the
    // cloth), nothing drops and nothing is lost.
    QTest::newRow("stacked duplicates")
        << QStringList{"--table", fixtures + "setup_stacked_duplicates.cfg"} << QStringList{"82:78"}
        << 968 << "none"
        << "f9498eb94bae5b0c";
    // Ball 13 once ended inside the +x end cushion during the second shot,
    // after which its group could never be cleared.
    QTest::newRow("object ball at the end cushion")
        << QStringList{"--seed", "12"} << QStringList{"139.11:91", "49.14:89"} << 679 << "11"
        << "24e0d644f548e0a2";
    // Shots that once ended with two balls sunk into each other: balls 5
    // and 14 by 2.30 cm after the seventh shot, balls 2 and 13 by 5.58 cm
    // (centres 0.14 cm apart) after the tenth.
    QTest::newRow("balls 5 and 14 fused")
        << QStringList{"--seed", "2"}
        << QStringList{"171.98:74", "98.07:60",  "130.17:82", "267.25:10",
                       "42.93:99",  "107.98:38", "186.28:40"}
        << 828 << "none"
        << "79dc41eb1772d62f";
    QTest::newRow("balls 2 and 13 fused")
        << QStringList{"--seed", "6"}
        << QStringList{"261.01:100", "167.42:55", "76.56:27",  "4.86:54",  "307.10:12",
                       "132.60:72",  "17.21:55",  "281.54:29", "72.79:87", "16.66:53"}
        << 599 << "0"
        << "489bad7b0168fa60";
}

// Each shot comes to rest with every value finite and no ball lost inside a
// cushion; the last one takes the given sub-steps, pockets the given balls
// and leaves the given state. On the default rack the last shot ends with
// no two balls more than 1 mm into each other.
void TableToolTest::shootsThatOnceWentWrong()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, shots);
    QFETCH(int, subSteps);
    QFETCH(QString, pocketed);
    QFETCH(QString, hash);

    const Run run = runTool(QStringList{"shoot"} + options + shots);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(!run.out.contains("nan"));
    // The report has one such line a shot, so the shot's index serves as the occurrence.
    for (int shot = 0; shot < shots.size(); ++shot) {
        QCOMPARE(field(run.out, "removed inside", shot), QString("none"));
    }
    const int last = static_cast<int>(shots.size()) - 1;
    QCOMPARE(field(run.out, "substeps", last).toInt(), subSteps);
    QCOMPARE(field(run.out, "pocketed", last), pocketed);
    // The hash is printed once for the whole run, unlike the fields above, and so needs no
    // occurrence.
    QCOMPARE(field(run.out, "state-hash"), hash);
    // The overlap is measured for rows on the default rack alone, since the measuring assumes its
    // radius. The same shots are played a second time with --json to get the centres; equal seed
    // and shots give an equal outcome.
    if (options.first() == "--seed") {
        const QJsonObject report = shootJson(options + shots);
        const QJsonArray balls =
            report.value("shots").toArray().last().toObject().value("balls").toArray();
        QVERIFY2(deepestOverlap(balls) < 0.1, qPrintable(run.out));
    }
}

void TableToolTest::shootsOnHandWrittenTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<int>("subSteps");
    QTest::addColumn<QString>("pocketed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("onTheCloth");
    QTest::addColumn<QString>("hash");

    // A ball of weight 11e-45 (a subnormal float) pushed the 86 cm ball
    // (weight 12) to (0, 0, -2^-149) cm per sub-step. At the +x cushion's
    // top edge that velocity, of float length 0, once made the meeting
    // point with the contact plane infinite: ball 14 became NaN and the
    // shot never ended. The loader now skips that light ball.
    QTest::newRow("subnormal weight pushes the 86 cm ball")
        << "setup_subnormal_weight.cfg"
        << "205:63" << 831 << "none"
        << "Player 2" << true << "93b067054d7a1da5";
    // The same with the normal float 1e-37 for that weight.
    QTest::newRow("weight 1e-37 pushes the 86 cm ball")
        << "setup_small_normal_weight.cfg"
        << "205:63" << 726 << "15"
        << "Player 1 (BLUE)" << true << "52f12ba9074bdb6a";
    // Two balls of weights 1e-40 and 1e-45: the reciprocal of their sum
    // overflowed, both got NaN velocities and were counted as pocketed from
    // the middle of the table. The loader skips both.
    QTest::newRow("two subnormal weights") << "setup_light_pair.cfg"
                                           << "0:50" << 876 << "none"
                                           << "Player 2" << true << "72629be832ab06d8";
    // A white struck at full strength into a smaller ball 0.07 cm away,
    // along a leaning line of centres: ball 9 was driven up and "pocketed"
    // on its way, and the white came to rest 3.47 m above the table.
    QTest::newRow("white into a smaller ball") << "setup_small_ball_struck.cfg"
                                               << "0:100" << 1059 << "none"
                                               << "Player 2" << true << "74454e5193a2a831";
    // A white of radius 6 into a ball of radius 1: the white came to rest
    // 38.9 cm up and ball 3 28.65 cm up; ball 3 now rolls into a pocket.
    QTest::newRow("big white into a small ball") << "setup_big_white.cfg"
                                                 << "0:20" << 563 << "3"
                                                 << "Player 1 (RED)" << true << "ec855c156ca2435f";
    // A ball 62.86 m in radius among balls of the rack's size: the white's
    // motion, kept in the table plane, met a cushion's top edge plane at a
    // slant of a few ulps, beyond the float range, and the edge contact's
    // time of impact held NaN; the white became NaN and the shot never
    // ended. Such a meeting is now taken as parallel.
    QTest::newRow("a ball taller than the table's cushions by metres")
        << "setup_tall_ball_edge.cfg"
        << "180:30" << 645 << "none"
        << "Player 2" << true << "9b6c282941df1088";
}

// Tables written by hand that once broke the simulation: the shot comes to
// rest with every value finite and no ball removed inside a box, takes the
// given sub-steps, pockets the given balls, shows the given label and
// leaves the given state. `onTheCloth` tells whether every ball left rests
// with its centre one radius above the cloth, as it was laid.
void TableToolTest::shootsOnHandWrittenTables()
{
    QFETCH(QString, file);
    QFETCH(QString, shot);
    QFETCH(int, subSteps);
    QFETCH(QString, pocketed);
    QFETCH(QString, label);
    QFETCH(bool, onTheCloth);
    QFETCH(QString, hash);

    const QString path = QStringLiteral(KESTRUNE_FIXTURES_DIR "/") + file;
    const Run run = runTool({"shoot", "--table", path, shot});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(!run.out.contains("nan") && !run.out.contains("inf"), qPrintable(run.out));
    QCOMPARE(field(run.out, "removed inside"), QString("none"));
    QCOMPARE(field(run.out, "substeps").toInt(), subSteps);
    QCOMPARE(field(run.out, "pocketed"), pocketed);
    QCOMPARE(field(run.out, "label"), label);
    QCOMPARE(field(run.out, "state-hash"), hash);

    std::vector<Ball> laid;
    std::vector<Cuboid> cuboids;
    GameSetup(path.toStdString()).load(laid, cuboids);
    const QJsonArray balls = shootJson({"--table", path, shot})
                                 .value("shots")
                                 .toArray()
                                 .first()
                                 .toObject()
                                 .value("balls")
                                 .toArray();
    bool allOnTheCloth = true;
    for (const QJsonValue& ball : balls) {
        const QJsonObject object = ball.toObject();
        const auto sameBall = [&](const Ball& b) {
            return b.getId() == object.value("number").toInt() &&
                   b.getRadius() == static_cast<float>(object.value("z").toDouble());
        };
        allOnTheCloth = allOnTheCloth && std::any_of(laid.begin(), laid.end(), sameBall);
    }
    QCOMPARE(allOnTheCloth, onTheCloth);
}

void TableToolTest::checkAgreesWithLoader_data()
{
    QTest::addColumn<QString>("path");

    for (const char* name : {"check_lines.cfg", "check_warnings.cfg", "check_no_white.cfg",
                             "check_empty.cfg", "check_comma.cfg", "soak_removed_inside.cfg"}) {
        QTest::newRow(name) << fixture(name);
    }
    for (const char* name : {"practice.cfg", "nineball.cfg", "obstacles.cfg", "flower.cfg"}) {
        QTest::newRow(name) << table(name);
    }
}

// Loads the file with the game's own loader and compares what that laid with what the report
// announces, so that check cannot drift away from the game. Status 1 is an expected outcome here:
// it goes with a file for which the loader falls back to the default rack.
void TableToolTest::checkAgreesWithLoader()
{
    QFETCH(QString, path);

    const Run run = runTool({"check", path});
    QVERIFY2(run.status == 0 || run.status == 1, qPrintable(run.err));
    std::vector<Ball> balls;
    std::vector<Cuboid> cuboids;
    GameSetup setup(path.toStdString());
    setup.load(balls, cuboids);

    const QString lays = field(run.out, "lays");
    // The report uses the singular for a single ball, "the file's 1 ball", and the plural for
    // other counts.
    if (run.status == 0) {
        QCOMPARE(lays, QString("the file's %1 %2")
                           .arg(balls.size())
                           .arg(balls.size() == 1 ? "ball" : "balls"));
    } else {
        QVERIFY2(lays.startsWith("the default rack of 16 balls"), qPrintable(lays));
        QCOMPARE(balls.size(), std::size_t(16));
    }
    const QString cuboidSummary = field(run.out, "cuboids");
    // The loader's list holds the default table's cuboids together with the file's own. The comma
    // and blank before the number make the whole number count: a total of 6 does not match a
    // report of 16.
    QVERIFY2(cuboidSummary.endsWith(QString(", %1 with the default table").arg(cuboids.size())),
             qPrintable(cuboidSummary));
}

void TableToolTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString practice = table("practice.cfg");
    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"juggle"} << "unknown command 'juggle'";
    QTest::newRow("check without file") << QStringList{"check"} << "check needs a FILE";
    QTest::newRow("check two files")
        << QStringList{"check", practice, practice} << "check takes one FILE";
    QTest::newRow("check option") << QStringList{"check", "--json", practice}
                                  << "unknown option '--json' for check";
    QTest::newRow("shot without colon")
        << QStringList{"shoot", "90"} << "shot '90' is not HEADING:STRENGTH";
    QTest::newRow("heading not a number")
        << QStringList{"shoot", "east:50"}
        << "shot 'east:50': the heading is not a finite number of degrees";
    QTest::newRow("heading not finite")
        << QStringList{"shoot", "inf:50"}
        << "shot 'inf:50': the heading is not a finite number of degrees";
    QTest::newRow("empty heading")
        << QStringList{"shoot", ":50"} << "shot ':50': the heading is not a finite number";
    QTest::newRow("strength not whole")
        << QStringList{"shoot", "90:5.5"} << "shot '90:5.5': the strength is not a whole number";
    QTest::newRow("strength 0") << QStringList{"shoot", "90:0"}
                                << "shot '90:0': the strength 0 is outside 1 to 100";
    QTest::newRow("strength 101") << QStringList{"shoot", "10:50", "90:101"}
                                  << "shot '90:101': the strength 101 is outside 1 to 100";
    QTest::newRow("unknown option")
        << QStringList{"shoot", "--fast", "0:50"} << "unknown option '--fast' for shoot";
    QTest::newRow("seed without value")
        << QStringList{"shoot", "0:50", "--seed"} << "option --seed needs a value";
    QTest::newRow("seed not a number")
        << QStringList{"shoot", "--seed", "ten", "0:50"} << "--seed 'ten' is not a whole number";
    QTest::newRow("seed negative") << QStringList{"shoot", "--seed=-1"}
                                   << "--seed '-1' is not a whole number from 0 to 4294967295";
    QTest::newRow("seed twice") << QStringList{"shoot", "--seed", "1", "--seed", "2"}
                                << "option --seed is given twice";
    QTest::newRow("table without value")
        << QStringList{"shoot", "--table"} << "option --table needs a value";
    QTest::newRow("json with value")
        << QStringList{"shoot", "--json=yes"} << "option --json takes no value";
    QTest::newRow("soak without shots")
        << QStringList{"soak", "--seed", "1"} << "soak needs --shots N";
    QTest::newRow("soak shots not a number")
        << QStringList{"soak", "--shots", "many"} << "--shots 'many' is not a whole number";
    QTest::newRow("soak shots negative")
        << QStringList{"soak", "--shots", "-5"} << "--shots '-5' is not a whole number";
    QTest::newRow("soak argument")
        << QStringList{"soak", "--shots", "5", "0:50"} << "soak takes no argument '0:50'";
    QTest::newRow("soak json") << QStringList{"soak", "--shots", "5", "--json"}
                               << "unknown option '--json' for soak";
    QTest::newRow("short option") << QStringList{"shoot", "-x", "0:50"}
                                  << "unknown option '-x' for shoot";
    QTest::newRow("render without output")
        << QStringList{"render", "0:50"} << "render needs -o FILE.png";
    const QStringList render{"render", "-o", "/nonexistent-kestrune/table.png"};
    QTest::newRow("render size without height")
        << (render + QStringList{"--size", "640"})
        << "--size '640' is not WIDTHxHEIGHT, each 1 to 8192 pixels";
    QTest::newRow("render size 0")
        << (render + QStringList{"--size=0x480"}) << "--size '0x480' is not WIDTHxHEIGHT";
    QTest::newRow("render size too large")
        << (render + QStringList{"--size", "640x9000"}) << "--size '640x9000' is not WIDTHxHEIGHT";
    QTest::newRow("render size not a number")
        << (render + QStringList{"--size", "axb"}) << "--size 'axb' is not WIDTHxHEIGHT";
    QTest::newRow("render view") << (render + QStringList{"--view", "side"})
                                 << "--view 'side' is neither top nor follow";
    QTest::newRow("render unwritable")
        << render << "cannot write /nonexistent-kestrune/table.png: ";
    QTest::newRow("play no games")
        << QStringList{"play", "--games", "0"}
        << "--games '0' is not a whole number of games from 1 to 1000000";
    QTest::newRow("play too many games")
        << QStringList{"play", "--games", "1000001"}
        << "--games '1000001' is not a whole number of games from 1 to 1000000";
    QTest::newRow("play unknown player") << QStringList{"play", "--player2", "robot"}
                                         << "--player2 'robot' is not one of computer|ghost|random";
    QTest::newRow("play level") << QStringList{"play", "--level", "11"}
                                << "--level '11' is not a whole number from 1 to 10";
    QTest::newRow("play level of a side") << QStringList{"play", "--level2", "0"}
                                          << "--level2 '0' is not a whole number from 1 to 10";
    QTest::newRow("play noise without speed")
        << QStringList{"play", "--noise", "0.5"}
        << "--noise '0.5' is not H:S, the heading's error in degrees (0 to 90)";
    QTest::newRow("play negative noise")
        << QStringList{"play", "--noise", "0.5:-0.1"} << "--noise '0.5:-0.1' is not H:S";
    QTest::newRow("play threads") << QStringList{"play", "--threads", "many"}
                                  << "--threads 'many' is not a whole number from 0 to 1024";
    QTest::newRow("play argument")
        << QStringList{"play", "0:50"} << "play takes no argument '0:50'";
    QTest::newRow("suggest bad shot")
        << QStringList{"suggest", "0:101"} << "shot '0:101': the strength 101 is outside 1 to 100";
    QTest::newRow("help of no command")
        << QStringList{"help", "juggle"} << "unknown command 'juggle'";
    QTest::newRow("help of two commands")
        << QStringList{"help", "shoot", "soak"} << "help takes one COMMAND, got also 'soak'";
}

// Checks a faulty command line: status 2, nothing on standard output and two lines on the error
// stream.
void TableToolTest::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    const Run run = runTool(args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("kestrune-table: " + message), qPrintable(run.err));
    // The message and one line that points at the help, not the help.
    const QStringList lines = run.err.split('\n');
    // Two lines that both end in a line break split into three parts, the last of them empty.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QString());
    // With no arguments this is an empty string, which is not in the list of commands below and so
    // leads to the general hint.
    const QString command = args.value(0);
    const bool known =
        QStringList{"check", "shoot", "soak", "render", "play", "suggest"}.contains(command);
    // A command that is known gets a pointer to its own help. The rest get the general one: an
    // unknown word, no word at all and also faulty uses of help, which is not in the list.
    QCOMPARE(lines[1], known
                           ? "Run 'kestrune-table help " + command + "' for its usage and options."
                           : QString("Run 'kestrune-table help' for the commands and 'help "
                                     "COMMAND' for one's options."));
}

// The arguments are those between the command and -o. The first three rows fail before there is a
// picture to write; the last has nothing wrong but the folder of its output.
void TableToolTest::renderLeavesNoPartialFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");

    QTest::newRow("bad size") << QStringList{"--size", "10x"} << "table.png";
    QTest::newRow("bad shot") << QStringList{"90:500"} << "table.png";
    QTest::newRow("unreadable table")
        << QStringList{"--table", fixture("no_such_file.cfg")} << "table.png";
    QTest::newRow("into a missing folder") << QStringList{} << "missing/table.png";
}

void TableToolTest::renderLeavesNoPartialFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const Run run =
        runTool(QStringList{"render"} + args + QStringList{"-o", directory.filePath(output)});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // Looks at the scratch folder as a whole and not just at the output's name, so a leftover
    // under a temporary name shows up too, and so does a folder made for the last row.
    QCOMPARE(QDir(directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

namespace {

// The drawing that shoot --svg writes for the break of seed 1; the same
// bytes whatever the target they go to.
const QStringList drawingShot{"shoot", "--seed", "1", "0:50"};

// Draws once to an ordinary file and returns the bytes, which the rows of outputTargets compare
// with. The file is read before the scratch folder is removed at the end of the function. A failed
// run gives an empty array, which the caller rules out by looking for the XML header.
QByteArray referenceDrawing()
{
    QTemporaryDir directory;
    const QString path = directory.filePath("reference.svg");
    runTool(drawingShot + QStringList{"--svg", path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What stands at a path, to compare before and after a run. The type and the inode tell whether it
// is still the same node or another one that took its name; the device number matters for device
// files such as /dev/null.
struct NodeState {
    bool exists = false;
    mode_t type = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

NodeState nodeState(const QString& path)
{
    // The word struct is needed, because stat is the name of a function as well.
    struct stat status {};
    // Unlike stat, lstat describes a symbolic link itself and not what it points to. A path with
    // nothing there gives the default state, whose exists is false.
    if (::lstat(qPrintable(path), &status) != 0) {
        return NodeState();
    }
    return {true, mode_t(status.st_mode & S_IFMT), status.st_rdev, status.st_ino};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Plain words such as "fifo" are keys that the test turns into a path in its scratch folder. A
// target that is a path already, or "-", is handed to the tool as it stands. DIR in a message is
// replaced by the real folder.
void TableToolTest::outputTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Each target is made in a scratch folder (or is a fixed system path);
    // what each leaves on disk is checked row by row in the test.
    QTest::newRow("a new name") << "new" << 0 << QString();
    QTest::newRow("an existing regular file") << "file" << 0 << QString();
    QTest::newRow("a symlink to a file") << "link" << 0 << QString();
    QTest::newRow("a symlink to a new name") << "dangling" << 0 << QString();
    QTest::newRow("a FIFO read by the test") << "fifo" << 0 << QString();
    QTest::newRow("/dev/null") << "/dev/null" << 0 << QString();
    QTest::newRow("- beside the report")
        << "-" << 2 << "--svg -: standard output holds shoot's report, so name a file";
    QTest::newRow("a directory") << "directory" << 2 << "cannot write DIR: it is a directory";
    // No one, root included, may make a file in /proc.
    QTest::newRow("an unwritable folder")
        << "/proc/kestrune-table.svg" << 2 << "cannot write /proc/kestrune-table.svg: ";
}

void TableToolTest::outputTargets()
{
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QString, message);

    const QByteArray drawing = referenceDrawing();
    // Guards the comparisons below: had the reference run failed, an empty drawing would equal an
    // empty file.
    QVERIFY(drawing.startsWith("<?xml"));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString file = directory.filePath("shots.svg");
    const QString link = directory.filePath("link.svg");
    QString path = target;
    if (target == "new") {
        path = file;
    } else if (target == "file") {
        // Opening for writing creates the file, empty; the temporary closes it again at the end of
        // this statement.
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        path = file;
    } else if (target == "link" || target == "dangling") {
        if (target == "link") {
            QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        }
        // A relative link target is looked up from the folder of the link, so this names the
        // drawing's file beside it. In the dangling row that file does not exist yet and the tool
        // has to create it through the link.
        QCOMPARE(::symlink("shots.svg", qPrintable(link)), 0);
        path = link;
    } else if (target == "fifo") {
        path = directory.filePath("pipe");
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    } else if (target == "directory") {
        path = directory.filePath("folder");
        QVERIFY(QDir().mkdir(path));
        message.replace("DIR", path);
    }
    // Taken once the target is in place and before the tool runs; for a new name it records that
    // nothing was there.
    const NodeState before = nodeState(path);

    // The FIFO's reader opens it first and reads to its end.
    QProcess reader;
    if (target == "fifo") {
        // A writer needs a reader at the other end of a FIFO. The reader copies what arrives to
        // its own output, where the test picks it up, and ends when the writing end is closed.
        reader.start("cat", {path});
        QVERIFY(reader.waitForStarted());
    }
    const Run run = runTool(drawingShot + QStringList{"--svg", path});
    // In rows that expect success the message is empty and this test passes for any text; the
    // check of an empty error stream below covers them.
    QVERIFY2(run.err.startsWith(message.isEmpty() ? QString() : "kestrune-table: " + message),
             qPrintable(run.err));
    QCOMPARE(run.status, status);
    if (status == 0) {
        QCOMPARE(run.err, QString());
    }

    const NodeState after = nodeState(path);
    // Without the System flag the listing leaves out FIFOs. Listing the whole folder also shows a
    // temporary file that was not cleared away.
    const QStringList entries =
        QDir(directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    if (target == "new" || target == "file") {
        QCOMPARE(fileBytes(file), drawing);
        QCOMPARE(entries, QStringList{"shots.svg"});
        // The complete drawing took the old file's name.
        QVERIFY(target == "new" || after.inode != before.inode);
    } else if (target == "link" || target == "dangling") {
        // The link must still be a link to the same file: the drawing goes into its target and
        // does not take the link's place.
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(file).absoluteFilePath());
        QCOMPARE(fileBytes(file), drawing);
        QCOMPARE(entries, (QStringList{"link.svg", "shots.svg"}));
    } else if (target == "fifo") {
        // The reader ends just when the tool has closed the pipe, so reaching this point shows
        // that the stream was ended properly.
        QVERIFY(reader.waitForFinished(10000));
        QCOMPARE(reader.readAllStandardOutput(), drawing);
        // Still a FIFO: renaming a finished file onto this path would have put a regular file in
        // its place.
        QCOMPARE(after.type, mode_t(S_IFIFO));
        QCOMPARE(entries, QStringList{"pipe"});
    } else if (target == "/dev/null") {
        // The device must survive as the same node. A process with enough rights could otherwise
        // replace /dev/null by an ordinary file, for the whole system.
        QCOMPARE(after.type, mode_t(S_IFCHR));
        QCOMPARE(after.device, before.device);
        QCOMPARE(after.inode, before.inode);
    } else if (target == "directory") {
        QCOMPARE(after.type, mode_t(S_IFDIR));
        QCOMPARE(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(entries, QStringList{"folder"});
    } else {
        // Standard output holds nothing but the report, which a usage error
        // leaves unwritten; the unwritable folder gets no file.
        QCOMPARE(run.out, QString());
        // For "-" this also shows that no file of that name was made: the path is relative, and
        // the tool works in the same folder as the test.
        QVERIFY(!after.exists);
        QCOMPARE(entries, QStringList());
    }
}

void TableToolTest::shootSvgDrawsTheShots()
{
    // The white ball at (95, 54) drives the black into the corner pocket,
    // then the game is over and ignores the second stroke.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString svg = directory.filePath("shots.svg");
    const QStringList args{"--table", fixture("shoot_black_in_corner.cfg"), "--svg", svg, "0:100",
                           "30:50"};
    // One run gives both the JSON report and the drawing, so the two describe the same shots and
    // can be compared.
    const QJsonObject report = shootJson(args);
    QVERIFY(!report.isEmpty());
    QString error;
    const std::vector<SvgElement> elements = svgElements(svg, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // One panel a shot, each with the table's bed and six cushions.
    QCOMPARE(std::count_if(elements.begin(), elements.end(),
                           [](const SvgElement& e) { return e.value("class") == "panel"; }),
             2);
    // Seven elements in each of two panels: 2 * (1 + 6) = 14.
    QCOMPARE(std::count_if(elements.begin(), elements.end(),
                           [](const SvgElement& e) { return e.value("class") == "table"; }),
             14);

    const SvgElement* white = findElement(elements, "path", "0");
    QVERIFY(white);
    QCOMPARE(firstPoint(white->value("points")), QPointF(95.0, 54.0));
    const QJsonObject rest =
        ballNumbered(report.value("shots").toArray()[0].toObject().value("balls").toArray(), 0);
    const QPointF end = lastPoint(white->value("points"));
    // The tolerance leaves room for coordinates written with two decimals, which are off by up to
    // 0.005 cm.
    QVERIFY(std::abs(end.x() - rest.value("x").toDouble()) < 0.006);
    QVERIFY(std::abs(end.y() - rest.value("y").toDouble()) < 0.006);
    QVERIFY(findElement(elements, "rest", "0"));
    // The white ball's path bends where it met the black: a contact there.
    QVERIFY(findElement(elements, "contact", QString()));

    const SvgElement* black = findElement(elements, "path", "8");
    QVERIFY(black);
    QCOMPARE(firstPoint(black->value("points")), QPointF(110.0, 54.0));
    const QPointF dropped = lastPoint(black->value("points"));
    // A ball that dropped ends its path beyond these bounds on at least one axis; the black
    // started inside both of them, at (110, 54).
    QVERIFY2(std::abs(dropped.x()) > 116.84 || std::abs(dropped.y()) > 58.42,
             qPrintable(black->value("points")));
    QVERIFY(findElement(elements, "pocketed", "8"));
    QVERIFY(!findElement(elements, "rest", "8"));
    // Occurrence 1 asks for a second path of the white ball. The ignored stroke moved nothing, so
    // its panel has none.
    QVERIFY(!findElement(elements, "path", "0", 1));
}

void TableToolTest::shootSvgMarksABallRemovedInside()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString svg = directory.filePath("removed.svg");
    const Run run = runTool({"shoot", "--table", fixture("soak_removed_inside.cfg"), "--seed", "5",
                             "--svg", svg, "30:80"});
    QCOMPARE(run.status, 0);
    // The white knocks several small solids, two of them numbered 1, out
    // of their slab: each gets its mark, and none a resting one.
    const QStringList removed = field(run.out, "removed inside").split(' ');
    QCOMPARE(removed, QStringList({"2", "1", "1", "7", "6", "5"}));
    QString error;
    const std::vector<SvgElement> elements = svgElements(svg, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& id : removed) {
        QVERIFY2(findElement(elements, "removed-inside", id, int(removed.count(id)) - 1),
                 qPrintable(id));
        QVERIFY(!findElement(elements, "rest", id));
    }
    QVERIFY(!findElement(elements, "removed-inside", QString(), int(removed.size())));
    QVERIFY(findElement(elements, "ring", QString()));
    QVERIFY(findElement(elements, "box", QString()));
}

void TableToolTest::checkSvgRingsTheWarnings()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString svg = directory.filePath("check.svg");
    const Run run = runTool({"check", fixture("check_warnings.cfg"), "--svg", svg});
    QCOMPARE(run.status, 0);
    // The same expected file as in checkReport: asking for a drawing must not change a word of the
    // report.
    QCOMPARE(run.out, readText(fixture("check_warnings.expected")));
    QString error;
    const std::vector<SvgElement> elements = svgElements(svg, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Rings round the white ball and ball 1 that overlap it, ball 9 off the
    // playing area and ball 10 inside the box of line 20.
    std::vector<QPointF> rings;
    // Collects the centres in document order, and the comparison below depends on that order. It
    // also fails when a ball with two warnings gets two rings.
    for (const SvgElement& element : elements) {
        if (element.value("class") == "ring") {
            rings.emplace_back(element.value("cx").toDouble(), element.value("cy").toDouble());
        }
    }
    const std::vector<QPointF> expected{{-58.42, 0}, {-55.42, 0}, {120, 0}, {10, 30}};
    QCOMPARE(rings, expected);
    // Every ball of the file lies where it was laid, with both boxes.
    QCOMPARE(std::count_if(elements.begin(), elements.end(),
                           [](const SvgElement& e) { return e.value("class") == "rest"; }),
             10);
    QCOMPARE(std::count_if(elements.begin(), elements.end(),
                           [](const SvgElement& e) { return e.value("class") == "box"; }),
             2);
}

void TableToolTest::helpPrintsUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("mentions");

    const QString check = "usage: kestrune-table check FILE [--render FILE.png] [--svg FILE.svg]";
    // The overview begins with the usage of check, so its first line is the same as that of
    // check's own help.
    const QString overview = check;
    // The line breaks on both sides ask for a line that holds nothing but the command's name; the
    // bare word could turn up in any sentence.
    const QStringList commands{"\nshoot\n", "\nsoak\n", "\nrender\n", "help [COMMAND]",
                               "--version"};
    QTest::newRow("--help") << QStringList{"--help"} << overview << commands;
    QTest::newRow("-h") << QStringList{"-h"} << overview << commands;
    QTest::newRow("help") << QStringList{"help"} << overview << commands;
    QTest::newRow("help help") << QStringList{"help", "help"} << overview << commands;
    const QString shoot =
        "usage: kestrune-table shoot [--table FILE] [--seed N] [--json] [--svg FILE.svg] "
        "HEADING:STRENGTH ...";
    const QStringList shootOptions{"\n  --table FILE\n", "\n  --seed N\n", "\n  --json\n",
                                   "\n  --svg FILE.svg\n"};
    QTest::newRow("help shoot") << QStringList{"help", "shoot"} << shoot << shootOptions;
    // --help after a command describes it, whatever else the line holds.
    QTest::newRow("shoot --help") << QStringList{"shoot", "-90:50", "--help"} << shoot
                                  << shootOptions;
    QTest::newRow("help soak") << QStringList{"help", "soak"}
                               << "usage: kestrune-table soak [--table FILE] [--seed N] --shots N"
                               << QStringList{"\n  --shots N\n"};
    QTest::newRow("check -h") << QStringList{"check", "-h"} << check
                              << QStringList{"\n  --render FILE.png\n", "\n  -h, --help\n"};
    QTest::newRow("help render")
        << QStringList{"help", "render"}
        << "usage: kestrune-table render [--table FILE] [--seed N] [--view top|follow] [--size "
           "WxH] [--guide] [HEADING:STRENGTH ...] -o FILE.png"
        << QStringList{"\n  --view top|follow\n", "\n  --size WxH\n", "\n  --guide\n",
                       "\n  -o, --output FILE.png\n"};
}

// Help that was asked for goes to standard output with status 0, whereas a usage error goes to the
// error stream with status 2.
void TableToolTest::helpPrintsUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, mentions);

    const Run run = runTool(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out.section('\n', 0, 0), firstLine);
    for (const QString& mention : mentions) {
        QVERIFY2(run.out.contains(mention), qPrintable(mention + " missing from\n" + run.out));
    }
}

void TableToolTest::versionNamesTheProject()
{
    for (const char* option : {"--version", "-v"}) {
        const Run run = runTool({option});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // The version must be defined as a quoted string for the three literals to be joined at
        // compile time.
        QCOMPARE(run.out, QStringLiteral("kestrune-table " KESTRUNE_VERSION "\n"));
    }
}

// Takes the commands from the tool's overview and the options from the help of each command, then
// looks for them in the page. A new option is thus covered without a change here, and the test
// fails until the page names it.
void TableToolTest::manualPageNamesEveryOption()
{
    const QString page = readText(QStringLiteral(KESTRUNE_TABLE_MAN_PAGE));
    QVERIFY(!page.isEmpty());
    // The page's source writes every dash of a name as "\-".
    const auto written = [](const QString& name) { return QString(name).replace('-', "\\-"); };
    QStringList commands;
    for (const QString& line : runTool({"--help"}).out.split('\n')) {
        // The first two words of a usage line are the program and the command: "kestrune-table
        // soak [--table FILE]" gives "kestrune-table soak". The line about --help has an option in
        // second place and is passed over.
        const QString words = line.trimmed().section(' ', 0, 1);
        if (words.startsWith("kestrune-table ") && !words.endsWith("--help")) {
            commands.append(words.section(' ', 1, 1));
        }
    }
    // Had the overview's layout changed so that no line was recognised, the loop below would check
    // nothing and pass.
    QVERIFY(commands.contains("render"));
    for (const QString& command : commands) {
        QVERIFY2(page.contains(".B kestrune\\-table " + command),
                 qPrintable("the manual page has no synopsis of " + command));
        // Option titles: "  --table FILE", "  -o, --output FILE.png".
        for (const QString& line : runTool({"help", command}).out.split('\n')) {
            if (!line.startsWith("  -")) {
                continue;
            }
            // A title may give two spellings: "-o, --output FILE.png" is split into "-o" and
            // "--output", and the page must have both.
            for (const QString& title : line.trimmed().split(", ")) {
                const QString name = title.section(' ', 0, 0);
                QVERIFY2(page.contains(written(name)),
                         qPrintable("the manual page lacks " + name + " of " + command));
            }
        }
    }
}

void TableToolTest::shootPlaysUntilTheGameIsOver()
{
    // Full strength along +x drops the black ball into the corner pocket
    // with no solids or stripes on the table: the shooter wins.
    const QJsonObject report =
        shootJson({"--table", fixture("shoot_black_in_corner.cfg"), "0:100", "30:50"});
    const QJsonArray shots = report.value("shots").toArray();
    QCOMPARE(shots.size(), 2);

    const QJsonObject first = shots[0].toObject();
    // The default is true, so a report that lacks this value fails the test; with the usual
    // default of false it would pass unnoticed.
    QCOMPARE(first.value("ignored").toBool(true), false);
    QCOMPARE(first.value("atRest").toBool(), true);
    QVERIFY(first.value("substeps").toInt() > 0);
    QCOMPARE(first.value("pocketed").toArray(), QJsonArray{8});
    QCOMPARE(first.value("removedInside").toArray(), QJsonArray{});
    QCOMPARE(first.value("label").toString(), QString("WIN"));
    QCOMPARE(first.value("groupState").toInt(), 5);
    QCOMPARE(first.value("currentPlayer").toInt(), 1);
    // The black has dropped and just the white ball is left.
    QCOMPARE(first.value("balls").toArray().size(), 1);

    // The game ignores a stroke once it is over: nothing moves.
    const QJsonObject second = shots[1].toObject();
    QCOMPARE(second.value("ignored").toBool(), true);
    QCOMPARE(second.value("substeps").toInt(), 0);
    QCOMPARE(second.value("pocketed").toArray(), QJsonArray{});
    QCOMPARE(second.value("label").toString(), QString("WIN"));
    QCOMPARE(second.value("groupState").toInt(), 5);
    // The ignored stroke still reports the table, with the ball where the first shot left it.
    QCOMPARE(second.value("balls").toArray(), first.value("balls").toArray());
}

// Headings a full turn apart must mean the same: 90 and -270 both point along +y, 270 and -90 both
// along -y.
void TableToolTest::shootTurnsCounterClockwise_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("towardsSolid");

    // The solid lies 20 cm along +y from the white ball; strength 1 rolls
    // the white ball about 32 cm.
    QTest::newRow("90") << "90" << true;
    QTest::newRow("-270") << "-270" << true;
    QTest::newRow("270") << "270" << false;
    QTest::newRow("-90") << "-90" << false;
}

void TableToolTest::shootTurnsCounterClockwise()
{
    QFETCH(QString, heading);
    QFETCH(bool, towardsSolid);

    const QJsonObject report = shootJson({"--table", fixture("shoot_aim.cfg"), heading + ":1"});
    const QJsonArray balls = report.value("shots").toArray()[0].toObject().value("balls").toArray();
    const QJsonObject white = ballNumbered(balls, 0);
    const QJsonObject solid = ballNumbered(balls, 1);
    QVERIFY(!white.isEmpty() && !solid.isEmpty());
    // The shot runs along y, so x stays near 0. It need not be exactly 0, because the cosine of a
    // rounded right angle is not.
    QVERIFY(std::abs(asFloat(white.value("x"))) < 0.01f);
    if (towardsSolid) {
        QVERIFY(asFloat(white.value("y")) > 0.0f);
        // Anything beyond the 20 cm where the solid was laid shows that the white pushed it on.
        QVERIFY(asFloat(solid.value("y")) > 20.0f);
    } else {
        // Rolling some 32 cm from y = 0 ends near -32, well past -20 and short of -58.42.
        QVERIFY(asFloat(white.value("y")) < -20.0f);
        QVERIFY(asFloat(white.value("y")) > -58.42f);
        // Exact equality is right here: a ball that was not touched keeps the very values it was
        // laid with.
        QVERIFY(asFloat(solid.value("x")) == 0.0f);
        QVERIFY(asFloat(solid.value("y")) == 20.0f);
    }
}

void TableToolTest::shootJsonAgreesWithText()
{
    const QStringList args{"--seed", "7", "0:100", "123.5:40", "-45:75"};
    const Run text = runTool(QStringList{"shoot"} + args);
    QCOMPARE(text.status, 0);
    const QJsonObject json = shootJson(args);
    const QJsonArray shots = json.value("shots").toArray();
    QCOMPARE(shots.size(), 3);
    QCOMPARE(json.value("stateHash").toString(), field(text.out, "state-hash"));
    for (int s = 0; s < shots.size(); ++s) {
        const QJsonObject shot = shots[s].toObject();
        // The first two arguments are the seed option and its value, so shot 0 is argument 2.
        QCOMPARE(shot.value("shot").toString(), args[2 + s]);
        QCOMPARE(QString::number(shot.value("substeps").toInt()), field(text.out, "substeps", s));
        QCOMPARE(shot.value("label").toString(), field(text.out, "label", s));
        QCOMPARE(QString::number(shot.value("groupState").toInt()),
                 field(text.out, "groupState", s));
        QCOMPARE(QString::number(shot.value("currentPlayer").toInt()),
                 field(text.out, "currentPlayer", s));
    }
    // The balls of the last shot, in list order, at the same float values.
    const QJsonArray balls = shots.last().toObject().value("balls").toArray();
    const QStringList lines = text.out.split('\n');
    QStringList lastBalls;
    for (const QString& line : lines) {
        // Each new shot empties the list, which leaves the balls of the last shot once the loop is
        // through.
        if (line.startsWith("shot ")) {
            lastBalls.clear();
        } else if (line.startsWith("  ball ")) {
            lastBalls.append(line);
        }
    }
    QCOMPARE(lastBalls.size(), balls.size());
    for (int b = 0; b < balls.size(); ++b) {
        const QJsonObject ball = balls[b].toObject();
        // A line such as "  ball 8: 1.5 2 2.86" gives five parts: the word, the number with its
        // colon and the three coordinates.
        const QStringList parts = lastBalls[b].split(' ', Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 5);
        QCOMPARE(parts[1], QString::number(ball.value("number").toInt()) + ":");
        // Compared without a tolerance: the text and the JSON must both print enough digits to
        // give back the same float.
        QVERIFY(parts[2].toFloat() == asFloat(ball.value("x")));
        QVERIFY(parts[3].toFloat() == asFloat(ball.value("y")));
        QVERIFY(parts[4].toFloat() == asFloat(ball.value("z")));
    }
}

// Two separate processes with one seed must print the same report to the last character, so
// nothing that varies between runs, such as a time, may appear in it.
void TableToolTest::shootIsRepeatable()
{
    const QStringList shots{"0:100", "200:60"};
    const Run first = runTool(QStringList{"shoot", "--seed", "42"} + shots);
    const Run again = runTool(QStringList{"shoot", "--seed", "42"} + shots);
    const Run otherSeed = runTool(QStringList{"shoot", "--seed", "43"} + shots);
    QCOMPARE(first.status, 0);
    QCOMPARE(again.out, first.out);
    // Another seed jitters the rack differently, and the break spreads it
    // differently.
    QVERIFY(field(otherSeed.out, "state-hash") != field(first.out, "state-hash"));
}

void TableToolTest::playedGamesReplayWithShoot_data()
{
    QTest::addColumn<QStringList>("sides");
    QTest::newRow("against ghost") << QStringList{"--player2", "ghost", "--level", "7"};
    QTest::newRow("against random") << QStringList{"--player2", "random", "--level", "7"};
    // The replay holds the strokes as struck, after the noise.
    QTest::newRow("both under noise")
        << QStringList{"--player2", "ghost", "--level", "9", "--noise", "0.5:0.05"};
    QTest::newRow("two levels") << QStringList{"--level1", "2", "--level2", "5"};
}

void TableToolTest::playedGamesReplayWithShoot()
{
    // Each game's replay line ends the game with the label that play
    // printed, and every shot ended as foreseen.
    QFETCH(QStringList, sides);
    {
        const Run run = runTool(QStringList{"play", "--seed", "5", "--games", "2"} + sides);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(", unfinished 0\n"));
        QVERIFY(!run.out.contains("foreseen"));
        const QRegularExpression game(QStringLiteral("^game seed (\\d+): \\d+ shots, ([^,]+), "),
                                      QRegularExpression::MultilineOption);
        const QRegularExpression replay(QStringLiteral("^  kestrune-table (shoot .*)$"),
                                        QRegularExpression::MultilineOption);
        QRegularExpressionMatchIterator games = game.globalMatch(run.out);
        QRegularExpressionMatchIterator replays = replay.globalMatch(run.out);
        int played = 0;
        while (games.hasNext() && replays.hasNext()) {
            const QString label = games.next().captured(2);
            const Run again = runTool(replays.next().captured(1).split(' '));
            QCOMPARE(again.status, 0);
            QCOMPARE(field(again.out, "label", again.out.count("label:") - 1), label);
            ++played;
        }
        QCOMPARE(played, 2);
    }
}

void TableToolTest::playSummarisesEachPlayer()
{
    const Run run = runTool({"play", "--seed", "3", "--games", "4", "--level1", "1", "--level2",
                             "6", "--noise", "0.3:0.04", "--json"});
    QCOMPARE(run.status, 0);
    // JSON Lines: the games, then the summary.
    const QStringList lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 5);
    const QJsonObject summary =
        QJsonDocument::fromJson(lines.last().toUtf8()).object().value("summary").toObject();
    QCOMPARE(summary.value("levels").toArray(), QJsonArray({1, 6}));
    QCOMPARE(summary.value("noise").toObject().value("headingDegrees").toDouble(), 0.3);
    QCOMPARE(summary.value("blind").toBool(), false);
    // The figures of each player add up from the games: a run-out is a
    // visit the player won, the break-and-run one of them, and every win
    // ends a visit of the winner's unless the loser dropped the black.
    for (int p = 0; p < 2; ++p) {
        int visits = 0;
        int runOuts = 0;
        int shots = 0;
        for (int g = 0; g + 1 < lines.size(); ++g) {
            const QJsonObject game = QJsonDocument::fromJson(lines[g].toUtf8()).object();
            visits += game.value("visits").toArray().at(p).toInt();
            runOuts += game.value("runOuts").toArray().at(p).toInt();
            shots += game.value("shotsBy").toArray().at(p).toInt();
        }
        QCOMPARE(summary.value("visits").toArray().at(p).toInt(), visits);
        QCOMPARE(summary.value("runOuts").toArray().at(p).toInt(), runOuts);
        QVERIFY(runOuts <= summary.value("wins").toArray().at(p).toInt());
        QVERIFY(summary.value("breakAndRuns").toArray().at(p).toInt() <= runOuts);
        QVERIFY(std::abs(summary.value("shotsPerVisit").toArray().at(p).toDouble() -
                         double(shots) / visits) < 1e-5);
    }
    QCOMPARE(summary.value("breakAndRuns").toArray().at(1).toInt(), 0);
    // The text summary says the same per player.
    const Run text = runTool({"play", "--seed", "3", "--games", "4", "--level1", "1", "--level2",
                              "6", "--noise", "0.3:0.04"});
    QVERIFY(text.out.contains(
        QStringLiteral("  Player 2: wins %1, break and runs 0, run-outs %2 of %3 visits, ")
            .arg(summary.value("wins").toArray().at(1).toInt())
            .arg(summary.value("runOuts").toArray().at(1).toInt())
            .arg(summary.value("visits").toArray().at(1).toInt())));
}

// With --json, play writes JSON Lines: one object a game, with the same
// games as the text, then one line holding only the summary.
void TableToolTest::playJsonIsOneLineAGame()
{
    const QStringList args = {"play",      "--seed", "3",         "--games", "3",
                              "--player1", "ghost",  "--player2", "random"};
    const Run run = runTool(args + QStringList{"--json"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.endsWith('\n'));
    const QStringList lines = run.out.chopped(1).split('\n');
    QCOMPARE(lines.size(), 4);
    const QString text = runTool(args).out;
    for (int k = 0; k < 3; ++k) {
        QJsonParseError error;
        const QJsonObject game = QJsonDocument::fromJson(lines[k].toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(lines[k]));
        QCOMPARE(game.value("seed").toString(), QString::number(3 + k));
        QVERIFY(game.value("finished").isBool());
        QVERIFY(text.contains("\n  " + game.value("replay").toString() + "\n"));
    }
    const QJsonObject last = QJsonDocument::fromJson(lines[3].toUtf8()).object();
    QCOMPARE(last.keys(), QStringList{"summary"});
    const QJsonObject summary = last.value("summary").toObject();
    QCOMPARE(summary.value("games").toInt(), 3);
    QCOMPARE(summary.value("players").toArray(), QJsonArray({"ghost", "random"}));
    QCOMPARE(summary.value("levels").toArray(), QJsonArray({10, 10}));
}

// Each game is written as it ends: a run stopped in the middle has printed
// every game it finished, each line whole.
void TableToolTest::interruptedPlayHasPrintedEveryFinishedGame()
{
    QProcess process;
    process.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
                  {"play", "--seed", "1", "--games", "1000000", "--player1", "random", "--player2",
                   "random", "--json"});
    QVERIFY(process.waitForStarted());
    QByteArray out;
    while (out.count('\n') < 3 && process.waitForReadyRead(60000)) {
        out += process.readAllStandardOutput();
    }
    process.terminate();
    QVERIFY(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    QVERIFY(out.endsWith('\n'));
    const QList<QByteArray> lines = out.chopped(1).split('\n');
    QVERIFY2(lines.size() >= 3, out.constData());
    for (int k = 0; k < lines.size(); ++k) {
        const QJsonObject game = QJsonDocument::fromJson(lines[k]).object();
        QCOMPARE(game.value("seed").toString(), QString::number(1 + k));
    }
}

void TableToolTest::progressOnATerminal_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("counted");

    QTest::newRow("soak") << QStringList{"soak", "--seed", "1", "--shots", "1500"}
                          << "of 1500 shots";
    QTest::newRow("play") << QStringList{"play",      "--seed", "1",         "--games", "8",
                                         "--player1", "random", "--player2", "random"}
                          << "of 8 games";
}

// While standard error is a terminal, soak and play redraw one line of
// progress in place, at most 4 times a second, and erase it at the end;
// when it is not one they write nothing there (every other test).
void TableToolTest::progressOnATerminal()
{
    QFETCH(QStringList, args);
    QFETCH(QString, counted);

    const TerminalRun run = runOnATerminal(args);
    QCOMPARE(run.status, 0);
    const QByteArray erase = "\r\x1b[K";
    QVERIFY2(run.err.startsWith(erase) && run.err.endsWith(erase), run.err.constData());
    // Each drawing is "N of ALL UNIT, R a second, T left"; between them the
    // line may be erased (play does so before it prints a game).
    const QRegularExpression line("^\\x1b\\[K\\d+ " + QRegularExpression::escape(counted) +
                                  ", [0-9.]+ a second, .+ left$");
    int drawn = 0;
    for (const QByteArray& drawing : run.err.mid(1).split('\r')) {
        if (drawing != erase.mid(1)) {
            QVERIFY2(line.match(QString::fromUtf8(drawing)).hasMatch(), drawing.constData());
            ++drawn;
        }
    }
    QVERIFY2(drawn >= 1, run.err.constData());
    QVERIFY2(drawn <= 4 * run.seconds + 1, qPrintable(QString::number(drawn)));
}

void TableToolTest::suggestionPlaysAsExpected_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("a cut") << QStringList{
        "--table", QStringLiteral(KESTRUNE_FIXTURES_DIR "/computer_cut.cfg")};
    QTest::newRow("after the break") << QStringList{"--seed", "7", "0:100"};
}

void TableToolTest::suggestionPlaysAsExpected()
{
    QFETCH(QStringList, args);
    const Run run = runTool(QStringList{"suggest"} + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n');
    // The first line is a shot in the form that shoot accepts, with three decimals in the heading,
    // such as "123.500:40".
    QVERIFY(
        QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{3}:\\d+$")).match(lines[0]).hasMatch());
    // "expects: drops 1, Player 1 plays next, the white stops at X Y Z"
    const QRegularExpression expects(QStringLiteral(
        "^expects: drops ([^,]+), Player (\\d) plays next, the white stops at (.*)$"));
    const QRegularExpressionMatch expected = expects.match(lines[1]);
    QVERIFY2(expected.hasMatch(), qPrintable(lines[1]));

    // The suggested shot, played after the same shots, does what it said.
    const QStringList shots = args.filter(QRegularExpression(QStringLiteral(":")));
    // An argument with a colon is a shot, and the shots come last, so cutting off that many
    // arguments leaves the options. From "--seed 7 0:100" this keeps "--seed 7". A table path in
    // these rows must therefore hold no colon.
    const QStringList options = QStringList(args.begin(), args.end() - shots.size());
    const Run played = runTool(QStringList{"shoot"} + options + shots + QStringList{lines[0]});
    QCOMPARE(played.status, 0);
    // The suggested shot is the last one played, after the shots that led up to the position.
    const int last = played.out.count("currentPlayer:") - 1;
    const QString pocketed = field(played.out, "pocketed", last);
    QCOMPARE(pocketed, expected.captured(1));
    QCOMPARE(field(played.out, "currentPlayer", last), expected.captured(2));
    // The white's resting place is compared as text, so suggest and shoot have to print
    // coordinates in the same way.
    QVERIFY2(played.out.contains("ball 0: " + expected.captured(3) + "\n"), qPrintable(played.out));
}

void TableToolTest::stateHashCoversEveryBall()
{
    // Without shots the table is as laid: the practice table's two balls at
    // rest, hashed as number, centre and (zero) velocity in list order.
    const Run run = runTool({"shoot", "--table", table("practice.cfg")});
    QCOMPARE(run.status, 0);
    // Seven words a ball: number, centre and velocity. The zeros for the velocity are the bits of
    // +0; a velocity of -0 would give another hash.
    const std::vector<std::uint32_t> words = {
        0u, bitsOf(-58.42f), bitsOf(0.0f), bitsOf(2.86f), 0u, 0u, 0u,
        8u, bitsOf(58.42f),  bitsOf(0.0f), bitsOf(2.86f), 0u, 0u, 0u,
    };
    // The hash is 16 hexadecimal digits, filled up with zeros on the left. Comparing the whole
    // output also shows that a run without shots prints no shot report.
    QCOMPARE(run.out, QString("state-hash: %1\n").arg(fnvWords(words), 16, 16, QChar('0')));
}

void TableToolTest::soakPassesOnTheDefaultTable()
{
    const Run run = runTool({"soak", "--seed", "11", "--shots", "25"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(field(run.out, "table"), QString("the default table and rack"));
    QCOMPARE(field(run.out, "seed"), QString("11"));
    QCOMPARE(field(run.out, "shots"), QString("25"));
    QCOMPARE(field(run.out, "failures"), QString("0"));
    QCOMPARE(field(run.out, "shots ending with the put-back white overlapping a ball"),
             QString("0"));
    QCOMPARE(field(run.out, "shots with a centre or velocity not finite"), QString("0"));
    QCOMPARE(field(run.out, "shots ending with a ball above the cloth"), QString("0"));
    QVERIFY(field(run.out, "sub-steps").toLongLong() > 0);
    QCOMPARE(runTool({"soak", "--seed", "11", "--shots", "25"}).out, run.out);
}

void TableToolTest::soakFailureRepeatsWithItsCommandLine()
{
    // Whatever the heading, the white ball knocks small solids out of their
    // slab; they are removed inside the slab and the game's count of solids
    // no longer matches the table.
    const QString path = fixture("soak_removed_inside.cfg");
    const Run run = runTool({"soak", "--table", path, "--seed", "5", "--shots", "2"});
    QCOMPARE(run.status, 1);
    // Per shot the count, then each ball removed: three in the first shot,
    // five in the second.
    QCOMPARE(field(run.out, "failures"), QString("10"));
    const QString failure = field(run.out, "failure");
    QVERIFY2(
        failure.startsWith("shot 1: the game counts 8 solids and 0 stripes, the table holds 5"),
        qPrintable(failure));

    const QString repeat = field(run.out, "repeat");
    const QString program = "kestrune-table shoot --table " + path + " --seed 5 ";
    QVERIFY2(repeat.startsWith(program), qPrintable(repeat));
    QCOMPARE(repeat.mid(program.size()).split(' ').size(), 1);
    const Run repeated = runPrinted(repeat);
    QCOMPARE(repeated.status, 0);
    QVERIFY2(field(repeated.out, "removed inside") != "none", qPrintable(repeated.out));
}

// The white found inside a box is removed and put back: the counts stay
// right, yet the shot fails, and the report lists the ball with the shot's
// number and the command line that repeats it.
void TableToolTest::soakFailsABallRemovedInside()
{
    const QString path = fixture("soak_white_inside.cfg");
    const Run run = runTool({"soak", "--table", path, "--seed", "4", "--shots", "3"});
    QCOMPARE(run.status, 1);
    QCOMPARE(field(run.out, "removed inside a cuboid"),
             QString("3 white, 0 solids, 0 black, 0 stripes, 0 other"));
    // One failure a shot, for the removed ball. The white is put back, so the counts agree and add
    // no failures.
    QCOMPARE(field(run.out, "failures"), QString("3"));
    const QString program = "kestrune-table shoot --table " + path + " --seed 4 ";
    // The report numbers shots from 1 and field counts occurrences from 0, hence the shot less one
    // below.
    for (int shot = 1; shot <= 3; ++shot) {
        const QString listed = field(run.out, QString("shot %1").arg(shot));
        QVERIFY2(listed.startsWith("ball 0, repeat: " + program), qPrintable(run.out));
        QCOMPARE(field(run.out, "failure", shot - 1),
                 QString("shot %1: ball 0 was removed inside a cuboid").arg(shot));
        // The command line stands in two places, in the list of removed balls and after the
        // failure; cutting off the words before it in the list must leave the same text.
        QCOMPARE(field(run.out, "repeat", shot - 1),
                 listed.mid(QString("ball 0, repeat: ").size()));
    }

    // Occurrence 1 is the command line of the second failure, so a repeat from the middle of a
    // soak is tried as well as the first one in the test above.
    const Run repeated = runPrinted(field(run.out, "repeat", 1));
    QCOMPARE(repeated.status, 0);
    QCOMPARE(field(repeated.out, "removed inside"), QString("0"));
}

void TableToolTest::soakReportsFusedBalls()
{
    const QString path = fixture("soak_fused_pair.cfg");
    const Run run = runTool({"soak", "--table", path, "--seed", "3", "--shots", "3"});
    // Overlapping balls are counted and reported but do not fail the soak, unlike the removed
    // balls of the two tests above.
    QCOMPARE(run.status, 0);
    QCOMPARE(field(run.out, "shots ending with two balls overlapping by more than 1 mm"),
             QString("3"));
    const QString deepest = field(run.out, "deepest");
    const QString program = "kestrune-table shoot --table " + path + " --seed 3 ";
    // Just the leading digits of the depth in cm are fixed. The line must also carry the command
    // line that repeats the shot with the deepest overlap.
    QVERIFY2(deepest.startsWith("1.49") && deepest.contains(" cm, repeat: " + program),
             qPrintable(deepest));
}

// A white of radius 6 strikes a ball of radius 1 along a line of centres
// that leans. Its third seed's first shot once left a ball 4.39 m above the
// cloth, and the report named it with the command line that replays it; no
// shot of the soak leaves one off the cloth now.
void TableToolTest::soakReportsABallAboveTheCloth()
{
    const QString path = QStringLiteral(KESTRUNE_FIXTURES_DIR "/setup_big_white.cfg");
    const Run run = runTool({"soak", "--table", path, "--seed", "3", "--shots", "50"});
    QCOMPARE(run.status, 0);
    QCOMPARE(field(run.out, "shots ending with a ball above the cloth"), QString("0"));
    QCOMPARE(field(run.out, "highest"), QString());
}

// Sets up an application object without a GUI, so the tests run without a display. The generated
// file included after it holds the meta-object code for the class above, which is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TableToolTest)
#include "tabletooltest.moc"
