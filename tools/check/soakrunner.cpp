/*
 * Plays a seeded series of random shots on one table session and tallies what goes wrong. Each
 * shot is drawn, kept in the list of shots since the table was last laid, played, measured and
 * checked, and its problems become failures that carry a command line built from that list. The
 * list must therefore hold the current shot before anything is reported, and is emptied only once
 * the table is laid again. Assertion failures become exceptions for the length of a run, so that
 * one bad shot does not end the soak.
 */
#include "tools/check/soakrunner.h"

#include "game/numbertext.h"
#include "game/scratchtable.h"
#include "game/statehash.h"
#include "geometry/assertion.h"
#include "tools/check/tableinvariants.h"
#include "tools/io/progressline.h"
#include "tools/play/shotrunner.h"
#include "tools/play/tablesession.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Headings are drawn in hundredths of a degree, so that the command line
// that repeats a shot carries its heading exactly.
constexpr unsigned headingSteps = 36000;

// An internal check of the game failed during a shot. The soak reports it
// like any other failure instead of aborting.
class AssertionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throwing leaves the failed check without returning to it, and the stack unwinds to the catch in
// playOne, which turns the text into a failure of that shot.
void throwAssertionFailure(const char* condition, const char* file, int line)
{
    throw AssertionFailure(std::string("assertion \"") + condition + "\" failed in " + file +
                           ", line " + std::to_string(line));
}

// Installs the throwing handler for the lifetime of a soak.
class AssertionTrap {
public:
    AssertionTrap() : previous(kestrune::setAssertHandler(throwAssertionFailure)) {}
    ~AssertionTrap() { kestrune::setAssertHandler(previous); }
    // A copy would put the previous handler back a second time, possibly while another trap still
    // needs its own.
    AssertionTrap(const AssertionTrap&) = delete;
    AssertionTrap& operator=(const AssertionTrap&) = delete;

private:
    kestrune::AssertHandler previous;
};

// Quotes a word for a POSIX shell when it needs it.
std::string shellWord(const std::string& word)
{
    // The search also finds nothing in an empty word, hence the separate test: an empty word must
    // become '' or the shell would drop the argument.
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "_-+=/.,:") == std::string::npos &&
        !word.empty()) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

SoakRunner::SoakRunner(const std::optional<std::string>& table, unsigned seed, long long shots)
    : table(table), seed(seed), shotCount(shots), generator(seed)
{
}

int SoakRunner::run(std::ostream& out, ProgressLine* progress)
{
    // Declared first and so destroyed last: the throwing handler is in force while the table is
    // laid and until the session and runner are gone.
    const AssertionTrap trap;
    TableSession session(table, seed);
    ShotRunner runner(session);
    // The check refers to the session, which is declared before the runner and so outlives it.
    runner.record().setSubStepCheck([this, &session] { return checkSubStep(session); });
    for (long long shot = 1; shot <= shotCount; ++shot) {
        playOne(session, runner, shot);
        if (progress) {
            progress->update(shot);
        }
    }
    if (progress) {
        progress->hide();
    }
    // When the last shot ended a game or failed, playOne has already laid the table again, and the
    // hash is of those fresh balls.
    finalHash = StateHash::of(session.game().balls);
    writeReport(out);
    return failures.empty() ? passed : failed;
}

Stroke SoakRunner::nextShot()
{
    // Two draws per shot, heading first, in separate statements: changing their number or order
    // changes every later shot of a seed.
    const unsigned hundredths = static_cast<unsigned>(generator() % headingSteps);
    const unsigned strength = Game::weakestStrength + static_cast<unsigned>(generator() % 100u);
    char text[32];
    // The two-digit padding keeps the fraction right: 12305 hundredths gives 123.05, where plain
    // digits would give 123.5.
    std::snprintf(text, sizeof text, "%u.%02u:%u", hundredths / 100u, hundredths % 100u, strength);
    // Parsed like a command line argument, so that the repeating command
    // line plays exactly this shot.
    std::string problem;
    const std::optional<Stroke> stroke = Stroke::parse(text, problem);
    KESTRUNE_ASSERT(stroke.has_value(), "stroke.has_value()");
    return *stroke;
}

void SoakRunner::playOne(TableSession& session, ShotRunner& runner, long long shot)
{
    // Added before the shot is played, so that reproduceCommand includes it even when playing
    // throws.
    gameShots.push_back(nextShot());
    subStepFailure.clear();
    std::vector<std::string> problems;
    try {
        // An assertion in here skips the rest of the block, so such a shot may be missing from the
        // tallies of countShot.
        const ShotResult result = runner.play(gameShots.back());
        countShot(session, result);
        problems = checkShot(session, result);
        const std::vector<std::string> removed = noteRemovals(shot, result);
        problems.insert(problems.end(), removed.begin(), removed.end());
    } catch (const AssertionFailure& failure) {
        problems.push_back(failure.what());
    }
    if (!subStepFailure.empty()) {
        problems.insert(problems.begin(), subStepFailure);
    }
    // The state is checked once more after the shot, which also covers a shot that an assertion
    // ended between two sub-step checks.
    if (!subStepFailure.empty() || !TableInvariants::afterSubStep(session.game()).empty()) {
        ++nonFiniteShots;
    }
    // Must come before the list of shots is cleared below, since each failure copies its command
    // line from it.
    for (const std::string& problem : problems) {
        fail(shot, problem);
    }
    // A game that ends on a shot with problems is laid again but not counted as finished.
    const bool over = problems.empty() && session.game().isOver();
    games += over ? 1 : 0;
    // After a failure the table is laid again, so that every failure can be
    // repeated on its own from a fresh table.
    if (over || !problems.empty() || static_cast<int>(gameShots.size()) >= longestGame) {
        runner.restart();
        gameShots.clear();
    }
}

bool SoakRunner::checkSubStep(const TableSession& session)
{
    subStepFailure = TableInvariants::afterSubStep(session.game());
    return subStepFailure.empty();
}

std::vector<std::string> SoakRunner::checkShot(TableSession& session, const ShotResult& result)
{
    // A shot that failed its sub-step check is reported by playOne with that text, so not coming
    // to rest adds no second failure.
    if (!result.atRest) {
        if (!subStepFailure.empty()) {
            return {};
        }
        return {"the shot did not come to rest within " +
                std::to_string(ScratchTable::subStepLimit) + " sub-steps"};
    }
    return TableInvariants::afterShot(session.game(), result.label);
}

void SoakRunner::countShot(const TableSession& session, const ShotResult& result)
{
    subSteps += result.subSteps;
    exhaustedPasses += result.passesExhausted;
    for (int id : result.pocketed) {
        pocketed.add(id);
    }
    for (int id : result.removedInside) {
        removedInside.add(id);
    }
    const Game& game = session.game();
    if (!TableInvariants::putBackOverlap(game).empty()) {
        ++putBackOverlaps;
    }
    const float overlap = TableInvariants::deepestOverlap(game.balls);
    if (overlap > TableInvariants::deepOverlap) {
        ++deeplyOverlappingShots;
        // Strictly deeper, so among equal depths the command of the earliest shot is kept.
        if (overlap > deepestOverlap) {
            deepestOverlap = overlap;
            deepestOverlapCommand = reproduceCommand();
        }
    }
    const float aboveCloth = TableInvariants::highestAboveCloth(game.balls);
    shotsEndingAboveCloth += aboveCloth > 0.0f ? 1 : 0;
    if (aboveCloth > highestAboveCloth) {
        highestAboveCloth = aboveCloth;
        highestAboveClothCommand = reproduceCommand();
    }
}

std::vector<std::string> SoakRunner::noteRemovals(long long shot, const ShotResult& result)
{
    std::vector<std::string> problems;
    for (int id : result.removedInside) {
        // Each removed ball gives both an entry in the report's list and a failure, so a shot that
        // removes two balls counts as two failures.
        removals.push_back({shot, id, reproduceCommand()});
        problems.push_back("ball " + std::to_string(id) + " was removed inside a cuboid");
    }
    return problems;
}

void SoakRunner::fail(long long shot, const std::string& what)
{
    failures.push_back({shot, what, reproduceCommand()});
}

std::string SoakRunner::reproduceCommand() const
{
    std::string command = "kestrune-table shoot";
    if (table) {
        command += " --table " + shellWord(*table);
    }
    command += " --seed " + std::to_string(seed);
    // A shot depends on where the earlier ones left the balls, so a failure on the third shot
    // since laying lists all three, in order.
    for (const Stroke& shot : gameShots) {
        command += " " + shot.text();
    }
    return command;
}

void SoakRunner::writeReport(std::ostream& out) const
{
    out << "table: " << (table ? *table : std::string("the default table and rack")) << '\n';
    out << "seed: " << seed << '\n';
    out << "shots: " << shotCount << '\n';
    out << "games finished: " << games << '\n';
    out << "sub-steps: " << subSteps << '\n';
    out << "pocketed: " << pocketed.describe() << '\n';
    out << "removed inside a cuboid: " << removedInside.describe() << '\n';
    for (const Removal& removal : removals) {
        out << "  shot " << removal.shot << ": ball " << removal.id
            << ", repeat: " << removal.reproduce << '\n';
    }
    out << "sub-steps that used all " << Game::maximumPasses << " passes: " << exhaustedPasses
        << '\n';
    out << "shots ending with the put-back white overlapping a ball: " << putBackOverlaps << '\n';
    out << "shots ending with two balls overlapping by more than 1 mm: " << deeplyOverlappingShots
        << '\n';
    if (deeplyOverlappingShots > 0) {
        out << "  deepest: " << NumberText::shortest(deepestOverlap)
            << " cm, repeat: " << deepestOverlapCommand << '\n';
    }
    out << "shots with a centre or velocity not finite: " << nonFiniteShots << '\n';
    out << "shots ending with a ball above the cloth: " << shotsEndingAboveCloth << '\n';
    if (shotsEndingAboveCloth > 0) {
        out << "  highest: " << NumberText::shortest(highestAboveCloth)
            << " cm, repeat: " << highestAboveClothCommand << '\n';
    }
    out << "state-hash: " << StateHash::toText(finalHash) << '\n';
    out << "failures: " << failures.size() << '\n';
    for (const Failure& failure : failures) {
        out << "failure: shot " << failure.shot << ": " << failure.what << '\n';
        out << "  repeat: " << failure.reproduce << '\n';
    }
}
