/*
 * Checks a table setup file: it prints what each line was read as, then a summary, then warnings
 * about the layout. `read` fills the lists of balls, cuboids and header-like lines, and the later
 * passes only scan those lists, so it has to run first. Whether a white ball was among the
 * accepted lines decides which warnings apply and what `run` returns. The overlap and placement
 * warnings can also leave marks for pictures of the table.
 */
#include "tools/check/checkreport.h"

#include "game/gamesetup.h"
#include "game/numbertext.h"
#include "game/setupfile/setupfile.h"
#include "tools/check/kindcounts.h"
#include "tools/check/overlapsearch.h"
#include "tools/io/inputerror.h"
#include "tools/io/inputfile.h"

#include <cstdio>
#include <utility>

namespace {

std::string sectionName(SetupLine::Section section)
{
    return section == SetupLine::Section::Balls ? "ball line" : "cuboid line";
}

std::string ballName(int id)
{
    return "ball " + std::to_string(id) + " (" + BallKind::name(BallKind::of(id)) + ")";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A real written with a decimal comma ("-58,42") reads as its whole part
// and then no number where the comma stands. When a real field of sign and
// digits stopped at a comma followed by a digit, the hint gives the number
// with a point instead; empty otherwise. Reading does not change.
std::string commaHint(const SetupLine& parsed, const std::string& text)
{
    // Traced for "-58,42": the field ends at index 3, the comma; `whole` is "-58", the fraction
    // runs to index 6, and the hint says to write -58.42.
    const SetupLine::FieldPlace& field = parsed.lastField;
    const std::size_t comma = field.end;
    // The length test comes before both character tests, so neither reads past the end of a line
    // that stops at the number or at the comma.
    if (!field.real || comma + 1 >= text.size() || text[comma] != ',' ||
        !isDigit(text[comma + 1])) {
        return std::string();
    }
    // The field may begin with the blanks skipped ahead of the number; they must not get into the
    // suggested text.
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r", field.begin);
    const std::string whole = text.substr(first, comma - first);
    const std::size_t sign = whole[0] == '-' || whole[0] == '+' ? 1 : 0;
    // Refuses a lone sign and anything but digits after it. "1.5,2" already has its point, so
    // there the comma more likely separates two numbers and no hint is given.
    if (whole.size() == sign || whole.find_first_not_of("0123456789", sign) != std::string::npos) {
        return std::string();
    }
    std::size_t fractionEnd = comma + 1;
    while (fractionEnd < text.size() && isDigit(text[fractionEnd])) {
        ++fractionEnd;
    }
    // An exponent after the fraction ("3,25e2") belongs to the number.
    std::size_t exponent = fractionEnd + 1;
    if (fractionEnd < text.size() && (text[fractionEnd] == 'e' || text[fractionEnd] == 'E')) {
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) {
            ++exponent;
        }
        if (exponent < text.size() && isDigit(text[exponent])) {
            fractionEnd = exponent;
            while (fractionEnd < text.size() && isDigit(text[fractionEnd])) {
                ++fractionEnd;
            }
        }
    }
    return "; a comma is not a decimal point here: write " + whole + "." +
           text.substr(comma + 1, fractionEnd - comma - 1);
}

// The smallest weight with the nine digits that tell every float apart:
// "1.17549435e-38".
std::string smallestWeightText()
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(SetupLine::smallestWeight));
    return text;
}

// Words the reason a line was refused. `text` is the raw line, needed only to look for a decimal
// comma.
std::string skipReason(const SetupLine& parsed, SetupLine::Section section, const std::string& text)
{
    const int fieldCount = section == SetupLine::Section::Balls ? SetupLine::ballFieldCount
                                                                : SetupLine::cuboidFieldCount;
    switch (parsed.reason) {
    case SetupLine::SkipReason::TooFewNumbers:
        // Fields are counted from 1 for the reader: with two converted, the one that failed is
        // field 3.
        return "too few numbers, field " + std::to_string(parsed.fieldsConverted + 1) + " of " +
               std::to_string(fieldCount) + " (" + parsed.failedField +
               ") is missing or not a number" + commaHint(parsed, text);
    case SetupLine::SkipReason::OutOfRange:
        return "number out of range";
    case SetupLine::SkipReason::NotFinite:
        return "a number is not finite";
    case SetupLine::SkipReason::TooLarge:
        return "number too large";
    case SetupLine::SkipReason::RadiusNotPositive:
        return "the radius is not above 0";
    case SetupLine::SkipReason::WeightNotPositive:
        return "the weight is not above 0";
    case SetupLine::SkipReason::WeightTooSmall:
        return "weight below " + smallestWeightText();
    case SetupLine::SkipReason::NoVolume:
        return "the edges span no volume";
    case SetupLine::SkipReason::None:
        break;
    }
    return "not accepted";
}

// Begins with a comma because it is appended straight to the ball's or cuboid's description.
std::string clampNote(const SetupLine& parsed)
{
    return parsed.colorClamped ? ", colour clamped to 0..255" : "";
}

// A box holds a centre that lies behind all six of its walls; with a
// left-handed triple the walls face inwards and the centre lies in front of
// all of them.
bool holdsCentre(const Cuboid& cuboid, const Ball& ball)
{
    int behind = 0;
    int inFront = 0;
    // A distance of exactly 0 counts for neither side, so a centre lying on a wall is not held by
    // the box.
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        const float d = cuboid.getWall(w).distance(ball);
        behind += d < 0.0f ? 1 : 0;
        inFront += d > 0.0f ? 1 : 0;
    }
    return behind == Cuboid::wallCount || inFront == Cuboid::wallCount;
}

// Rings `ball` in the pictures of the table, with `note` in the drawing;
// nothing when no picture is drawn (`marks` null).
void addMark(std::vector<TableMark>* marks, const Ball& ball, const std::string& note)
{
    if (marks) {
        marks->push_back({ball.getPosition(), ball.getRadius(), note});
    }
}

bool isLeftHanded(const SetupLine& parsed)
{
    // The sign of the triple product tells the handedness. Edges along x, y and z give +1;
    // swapping the first two gives -1, which is left-handed. A product of 0 is not reported as
    // left-handed.
    return parsed.dir1.cross(parsed.dir2).dot(parsed.dir3) < 0.0f;
}

// A line that starts with '#' (after blanks) is meant as a section header;
// only "#balls" and "#cuboids" written exactly so are one.
bool looksLikeHeader(const std::string& text, const SetupLine& parsed)
{
    // "#Balls" counts as header-like here, while a line the parser took for one of the two real
    // headers does not.
    const std::string::size_type first = text.find_first_not_of(" \t");
    return first != std::string::npos && text[first] == '#' &&
           parsed.kind != SetupLine::Kind::BallsHeader &&
           parsed.kind != SetupLine::Kind::CuboidsHeader;
}

} // namespace

int CheckReport::run(const std::string& path, std::ostream& out)
{
    // Without a list of marks, `addMark` does nothing and only the text is written.
    return runReport(path, out, nullptr);
}

int CheckReport::run(const std::string& path, std::ostream& out, std::vector<TableMark>& marks)
{
    // Cleared before reading, so a caller who reuses the vector finds no marks of an earlier file
    // in it, even when reading throws.
    marks.clear();
    return runReport(path, out, &marks);
}

int CheckReport::runReport(const std::string& path, std::ostream& out,
                           std::vector<TableMark>* marks)
{
    // A fresh report for each run, so nothing from one file carries over to the next.
    CheckReport report;
    report.read(path, out);
    report.writeSummary(out);
    // Without a white ball the game lays its default rack instead of the file's balls, so overlaps
    // and placement of those balls do not matter. The file's cuboids still stand, and what they
    // may hold is the rack.
    if (report.whiteSeen()) {
        report.warnOverlaps(out, marks);
        report.warnPlacement(out, marks);
    } else {
        report.warnRackInCuboids(out);
    }
    // Asked in both cases, as the file's cuboids are laid whichever balls are.
    report.warnHandedness(out);
    if (report.whiteSeen()) {
        report.warnNumbers(out);
        report.warnRepeated(out, 0, "white balls", "only the first is the cue ball");
        report.warnRepeated(out, 8, "black balls", "the first one to drop ends the game");
        report.warnNoBlack(out);
    }
    report.warnMisspelledHeaders(out);
    return report.whiteSeen() ? laysFileBalls : laysDefaultRack;
}

// Prints each line's description as it goes and keeps the accepted balls and cuboids with their
// line numbers, which the warnings quote. Skipped lines are described but enter neither list.
void CheckReport::read(const std::string& path, std::ostream& out)
{
    SetupFile file(path);
    InputFile::require(file, path);
    SetupReader reader(file.stream());
    SetupReader::Entry entry;
    while (reader.next(entry)) {
        out << "line " << entry.number << ": " << describe(entry, reader.lineText()) << '\n';
        const SetupLine& parsed = entry.line;
        if (looksLikeHeader(reader.lineText(), parsed)) {
            // The section is kept along with the text, because the warning printed at the end says
            // what the line was read as instead.
            headerLikeLines.push_back({entry.number, entry.section, reader.lineText()});
        }
        if (parsed.kind == SetupLine::Kind::Ball) {
            balls.push_back({entry.number, parsed.toBall()});
        } else if (parsed.kind == SetupLine::Kind::Cuboid) {
            // Handedness is worked out from the parsed edges here and stored, so `warnHandedness`
            // needs only the flag.
            cuboids.push_back({entry.number, isLeftHanded(parsed), parsed.toCuboid()});
        }
    }
    // A stream that fails midway stops giving lines just as it does at the end of the file.
    // Without this test a file read in part would get a summary as if it were whole; the lines
    // read so far have already been printed.
    if (file.hasReadError()) {
        throw InputError("cannot read " + path + ": a read error");
    }
}

bool CheckReport::whiteSeen() const
{
    for (const PlacedBall& placed : balls) {
        if (placed.ball.isWhite()) {
            return true;
        }
    }
    return false;
}

std::string CheckReport::describe(const SetupReader::Entry& entry, const std::string& text)
{
    const SetupLine& parsed = entry.line;
    switch (parsed.kind) {
    case SetupLine::Kind::Blank:
        return "blank";
    case SetupLine::Kind::Comment:
        return "comment";
    case SetupLine::Kind::BallsHeader:
        return "header #balls";
    case SetupLine::Kind::CuboidsHeader:
        return "header #cuboids";
    case SetupLine::Kind::Ball:
        return ballName(parsed.id) + clampNote(parsed);
    case SetupLine::Kind::Cuboid:
        return "cuboid" + clampNote(parsed);
    case SetupLine::Kind::Skipped:
        break;
    }
    // Reached only by skipped lines; the other kinds have returned above.
    return "skipped " + sectionName(entry.section) + ": " + skipReason(parsed, entry.section, text);
}

void CheckReport::writeSummary(std::ostream& out) const
{
    KindCounts counts;
    for (const PlacedBall& placed : balls) {
        counts.add(placed.ball.getId());
    }
    out << "balls: " << counts.describe() << " (" << balls.size() << " in all)\n";
    // The second figure adds the cuboids of the default table, which are there whatever the file
    // holds.
    out << "cuboids: " << cuboids.size() << " from the file, "
        << cuboids.size() + GameSetup::defaultCuboidCount << " with the default table\n";
    if (whiteSeen()) {
        out << "lays: the file's "
            << NumberText::counted(static_cast<long long>(balls.size()), "ball", "balls") << '\n';
    } else {
        // Tells apart a file with no accepted ball at all from one whose balls lack a white one;
        // both lead to the default rack.
        out << "lays: the default rack of " << GameSetup::rackSize << " balls, as the file "
            << (balls.empty() ? "holds no ball" : "holds no white ball (number 0)") << '\n';
    }
}

void CheckReport::warnOverlaps(std::ostream& out, std::vector<TableMark>* marks) const
{
    // Pointers into `balls`, in the same order, so an index from the search is also an index into
    // `balls`. The list must not change while the search is in use.
    std::vector<const Ball*> laid;
    laid.reserve(balls.size());
    for (const PlacedBall& placed : balls) {
        laid.push_back(&placed.ball);
    }
    const OverlapSearch search(std::move(laid));
    OverlapSearch::Later later;
    long long pairs = 0;
    long long listed = 0;
    for (std::size_t a = 0; a < balls.size(); ++a) {
        // Each ball is compared with later ones only, so a pair is counted once, at its earlier
        // line. Three balls that all overlap one another give 2 + 1 + 0 = 3 pairs.
        search.laterOverlaps(static_cast<int>(a), overlapsListedPerBall, later);
        pairs += later.count;
        listed += static_cast<long long>(later.first.size());
        for (const int b : later.first) {
            warnOverlap(out, marks, balls[a], balls[static_cast<std::size_t>(b)]);
        }
        // `count` covers all overlaps found and `first` only those to be listed. If 12 were found
        // and 5 listed, the line below speaks of 7 more balls.
        const long long unlisted = later.count - static_cast<long long>(later.first.size());
        if (unlisted > 0) {
            out << "warning: line " << balls[a].line << ": " << ballName(balls[a].ball.getId())
                << " also overlaps " << NumberText::counted(unlisted, "more ball", "more balls")
                << " of later lines\n";
        }
    }
    // The total is printed only when some pairs went unlisted; otherwise the lines above already
    // show every one.
    if (pairs > listed) {
        out << "warning: " << pairs << " pairs of balls overlap in all, " << listed
            << " of them listed above\n";
    }
}

void CheckReport::warnOverlap(std::ostream& out, std::vector<TableMark>* marks,
                              const PlacedBall& first, const PlacedBall& second)
{
    out << "warning: line " << first.line << ": " << ballName(first.ball.getId()) << " overlaps "
        << ballName(second.ball.getId()) << " of line " << second.line << " (centres "
        << NumberText::shortest(first.ball.distanceTo(second.ball)) << " apart)\n";
    const std::string note =
        "line " + std::to_string(first.line) + " overlaps line " + std::to_string(second.line);
    // Both balls get the same note, so either ring in the picture names the pair.
    addMark(marks, first.ball, note);
    addMark(marks, second.ball, note);
}

// The two tests are independent: a ball outside the playing area and inside a box gets both
// warnings and both marks.
void CheckReport::warnPlacement(std::ostream& out, std::vector<TableMark>* marks) const
{
    for (const PlacedBall& placed : balls) {
        const Ball& ball = placed.ball;
        const Point centre = ball.getPosition();
        const std::string line = "line " + std::to_string(placed.line);
        if (ball.isOffTable()) {
            out << "warning: line " << placed.line << ": " << ballName(ball.getId())
                << " has its centre (" << NumberText::shortest(centre.x) << ", "
                << NumberText::shortest(centre.y)
                << ") outside the playing area: it drops at the first sub-step\n";
            addMark(marks, ball, line + ": outside the playing area");
        }
        if (const PlacedCuboid* holder = cuboidHolding(ball)) {
            out << "warning: line " << placed.line << ": " << ballName(ball.getId())
                << " has its centre inside the cuboid of line " << holder->line << '\n';
            addMark(marks, ball, line + ": inside a box");
        }
    }
}

void CheckReport::warnRackInCuboids(std::ostream& out) const
{
    // With no cuboid in the file nothing can hold a rack ball, so the rack need not be built.
    if (cuboids.empty()) {
        return;
    }
    GameSetup setup(GameSetup::noFile);
    std::vector<Ball> rack;
    setup.buildDefaultRack(rack);
    for (const Ball& ball : rack) {
        if (const PlacedCuboid* holder = cuboidHolding(ball)) {
            // The line quoted is the cuboid's, since the rack's balls stand on no line of the
            // file. No mark is left for this warning.
            out << "warning: line " << holder->line << ": the cuboid holds the centre of "
                << ballName(ball.getId()) << " of the default rack\n";
        }
    }
}

void CheckReport::warnHandedness(std::ostream& out) const
{
    for (const PlacedCuboid& placed : cuboids) {
        if (placed.leftHanded) {
            out << "warning: line " << placed.line
                << ": the cuboid's edges are left-handed (first x second points against the "
                   "third), so its faces point inwards\n";
        }
    }
}

void CheckReport::warnNumbers(std::ostream& out) const
{
    for (const PlacedBall& placed : balls) {
        const int id = placed.ball.getId();
        // A number such as 16 or -1 is accepted as a ball and laid; it is only pointed out here.
        if (BallKind::of(id) == BallKind::Other) {
            out << "warning: line " << placed.line << ": ball number " << id << " is outside "
                << Ball::whiteNumber << " to " << Ball::lastStripe
                << ", so it belongs to no group\n";
        }
    }
}

void CheckReport::warnRepeated(std::ostream& out, int id, const char* what,
                               const char* effect) const
{
    std::string numbers;
    int count = 0;
    for (const PlacedBall& placed : balls) {
        if (placed.ball.getId() == id) {
            numbers += (count > 0 ? ", " : "") + std::to_string(placed.line);
            ++count;
        }
    }
    // One ball, or none, is no repetition and prints nothing; the plural in `what` therefore
    // always fits.
    if (count > 1) {
        out << "warning: " << count << " " << what << " (lines " << numbers << "): " << effect
            << '\n';
    }
}

// Gives the first holder in file order, or null when there is none, so a ball inside two boxes is
// reported for one. The pointer leads into `cuboids` and holds as long as that list is unchanged.
const CheckReport::PlacedCuboid* CheckReport::cuboidHolding(const Ball& ball) const
{
    for (const PlacedCuboid& placed : cuboids) {
        if (holdsCentre(placed.cuboid, ball)) {
            return &placed;
        }
    }
    return nullptr;
}

void CheckReport::warnNoBlack(std::ostream& out) const
{
    // One black ball is enough to stay silent. `runReport` asks this only when the file's own
    // balls are laid.
    for (const PlacedBall& placed : balls) {
        if (placed.ball.isBlack()) {
            return;
        }
    }
    out << "warning: the file lays no black ball (number 8), so its game can never end\n";
}

void CheckReport::warnMisspelledHeaders(std::ostream& out) const
{
    for (const HeaderLike& line : headerLikeLines) {
        // Quotes the line as written, so that a wrong capital or a stray character can be seen.
        // The section named is the one in force at that line, as a misspelled header does not
        // start a new one.
        out << "warning: line " << line.line << ": '" << line.text
            << "' looks like a misspelled section header (only #balls and #cuboids, written "
               "exactly so, start a section), so it is read as a "
            << sectionName(line.section) << '\n';
    }
}
