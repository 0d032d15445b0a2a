/*
 * Plays a long run of random shots from one seed and checks the game after each sub-step and each
 * shot. run() installs a throwing assertion handler and the sub-step check, then calls playOne()
 * for every shot, which draws it, plays it, adds up its counts and records each problem as a
 * failure. gameShots holds the shots since the table was last laid; a failure's repeating command
 * is built from it. The report comes at the end, and the returned status depends only on whether
 * there were failures.
 */
#include "tools/soakrunner.h"

#include "geometry/assertion.h"
#include "tools/balloverlap.h"
#include "tools/shotrunner.h"
#include "tools/statehash.h"
#include "tools/tablesession.h"

#include <cmath>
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

// Throwing leaves the game's code at the failed check, so the rest of the shot is not stepped and
// playOne() can catch the failure.
void throwAssertionFailure(const char* condition, const char* file, int line)
{
    throw AssertionFailure(std::string("assertion \"") + condition + "\" failed in " + file +
                           ", line " + std::to_string(line));
}

// Installs the throwing handler for the lifetime of a soak.
class AssertionTrap {
public:
    // setAssertHandler() returns the handler it replaces; the destructor puts that one back.
    AssertionTrap() : previous(kestrune::setAssertHandler(throwAssertionFailure)) {}
    ~AssertionTrap() { kestrune::setAssertHandler(previous); }
    AssertionTrap(const AssertionTrap&) = delete;
    AssertionTrap& operator=(const AssertionTrap&) = delete;

private:
    kestrune::AssertHandler previous;
};

bool isFinite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool isFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Works the label out from the game's state, for checkShot() to compare with the text actually
// shown. The four end states have fixed texts that name no player. Otherwise the player comes
// first and the group, once there is one, follows: player 2 with ShooterHasStripes gives "Player 2
// (BLUE)".
std::string expectedLabel(const Game& game)
{
    switch (game.groupState) {
    case Game::RedWins:
        return "Red WINS";
    case Game::BlueWins:
        return "Blue WINS";
    case Game::ShooterWins:
        return "WIN";
    case Game::ShooterLoses:
        return "LOSE";
    default:
        break;
    }
    std::string label = game.currentPlayer == 2 ? "Player 2" : "Player 1";
    if (game.groupState == Game::ShooterHasSolids) {
        label += " (RED)";
    } else if (game.groupState == Game::ShooterHasStripes) {
        label += " (BLUE)";
    }
    return label;
}

bool hasOverlap(const std::vector<Ball>& balls)
{
    for (std::size_t a = 0; a < balls.size(); ++a) {
        // Starting after a tests each pair once and no ball against itself: 16 balls take at most
        // 120 tests.
        for (std::size_t b = a + 1; b < balls.size(); ++b) {
            if (BallOverlap::between(balls[a], balls[b])) {
                return true;
            }
        }
    }
    return false;
}

// The kind is passed as a pointer to a Ball member function, so one loop serves solids and
// stripes.
int countOnTable(const std::vector<Ball>& balls, bool (Ball::*isOfKind)() const)
{
    int count = 0;
    for (const Ball& ball : balls) {
        count += (ball.*isOfKind)() ? 1 : 0;
    }
    return count;
}

// Quotes a word for a POSIX shell when it needs it.
std::string shellWord(const std::string& word)
{
    if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "_-+=/.,:") == std::string::npos &&
        !word.empty()) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        // Within single quotes the shell takes all but the quote itself literally. A quote
        // therefore closes the string, adds an escaped quote and opens it again: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

// The same seed drives the shots drawn here and the racks laid in run().
SoakRunner::SoakRunner(const std::optional<std::string>& table, unsigned seed, long long shots)
    : table(table), seed(seed), shotCount(shots), generator(seed)
{
}

int SoakRunner::run(std::ostream& out)
{
    // Comes before the session, so that it also covers laying the table and is removed last.
    const AssertionTrap trap;
    TableSession session(table, seed);
    ShotRunner runner(session);
    runner.recorder().setSubStepCheck([this, &session] { return checkSubStep(session); });
    for (long long shot = 1; shot <= shotCount; ++shot) {
        playOne(session, runner, shot);
    }
    // If the last shot ended a game or failed, playOne() has laid the table again, and this is the
    // hash of the new rack.
    finalHash = StateHash::of(session.game().balls);
    writeReport(out);
    return failures.empty() ? passed : failed;
}

// Takes two numbers from the generator, the heading first; swapping them would change every soak
// of a given seed. Draws that leave 12305 and 41 give "123.05:42".
ShotRequest SoakRunner::nextShot()
{
    const unsigned hundredths = static_cast<unsigned>(generator() % headingSteps);
    const unsigned strength =
        ShotRequest::minimumStrength + static_cast<unsigned>(generator() % 100u);
    char text[32];
    // The two-digit field keeps the zero of 123.05, which would otherwise read 123.5.
    std::snprintf(text, sizeof text, "%u.%02u:%u", hundredths / 100u, hundredths % 100u, strength);
    // Parsed like a command line argument, so that the repeating command
    // line plays exactly this shot.
    return ShotRequest::parse(text);
}

void SoakRunner::playOne(TableSession& session, ShotRunner& runner, long long shot)
{
    // Stored before it is played, so that the repeating command includes the shot that fails.
    gameShots.push_back(nextShot());
    // A message left from an earlier shot would be reported again and would hide a failure to come
    // to rest.
    subStepFailure.clear();
    std::vector<std::string> problems;
    try {
        // An assertion that fails in here skips the two calls below, so the cut-short shot adds
        // nothing to the totals.
        const ShotResult result = runner.play(gameShots.back());
        countShot(session, result);
        problems = checkShot(session, result);
    } catch (const AssertionFailure& failure) {
        problems.push_back(failure.what());
    }
    if (!subStepFailure.empty()) {
        // Put first because it arose during the shot, before anything checkShot() found.
        problems.insert(problems.begin(), subStepFailure);
    }
    for (const std::string& problem : problems) {
        fail(shot, problem);
    }
    // A game counts as finished only if its last shot raised no problem.
    const bool over = problems.empty() && session.game().isOver();
    games += over ? 1 : 0;
    // After a failure the table is laid again, so that every failure can be
    // repeated on its own from a fresh table.
    if (over || !problems.empty() || static_cast<int>(gameShots.size()) >= longestGame) {
        runner.restart();
        gameShots.clear();
    }
}

// Looks for NaN and infinities after a sub-step. The first bad ball sets the message, and the
// false answer makes the recorder request a stop, which ends the stepping.
bool SoakRunner::checkSubStep(const TableSession& session)
{
    const Game& game = session.game();
    for (const Ball& ball : game.balls) {
        if (!isFinite(ball.getPosition()) || !isFinite(ball.getVelocity())) {
            subStepFailure = "ball " + std::to_string(ball.getId()) +
                             " has a centre or velocity that is not finite";
            return false;
        }
    }
    return true;
}

// Gathers every broken rule instead of stopping at the first, so one shot can yield several
// failures.
std::vector<std::string> SoakRunner::checkShot(TableSession& session, const ShotResult& result)
{
    std::vector<std::string> problems;
    Game& game = session.game();
    // A shot stopped by checkSubStep() is not at rest either, but already has its own message.
    if (!result.atRest && subStepFailure.empty()) {
        problems.push_back("the shot did not come to rest within " +
                           std::to_string(ShotRunner::subStepLimit) + " sub-steps");
    }
    if (!game.isOver() && !game.getWhite()) {
        problems.push_back("no white ball on the table");
    }
    const int solids = countOnTable(game.balls, &Ball::isSolid);
    const int stripes = countOnTable(game.balls, &Ball::isStripe);
    // The game keeps running counts of both groups; they must agree with a fresh count of the
    // balls.
    if (game.setup.countOfSolids != solids || game.setup.countOfStripes != stripes) {
        problems.push_back("the game counts " + std::to_string(game.setup.countOfSolids) +
                           " solids and " + std::to_string(game.setup.countOfStripes) +
                           " stripes, the table holds " + std::to_string(solids) + " and " +
                           std::to_string(stripes));
    }
    const std::string expected = expectedLabel(game);
    if (result.label != expected) {
        problems.push_back("the label reads \"" + result.label + "\", expected \"" + expected +
                           "\"");
    }
    return problems;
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
    // Overlaps are only counted for the report; they are not failures.
    if (hasOverlap(session.game().balls)) {
        ++overlappingShots;
    }
}

void SoakRunner::fail(long long shot, const std::string& what)
{
    // The command is built at once, while gameShots still ends with this shot; playOne() clears
    // the list after a failure.
    failures.push_back({shot, what, reproduceCommand()});
}

// Gives the table, the seed and all shots since the last rack, as in "kestrune-table shoot --seed
// 7 123.05:42 10.00:5". The earlier shots are needed because the failing one starts from the
// position they left.
std::string SoakRunner::reproduceCommand() const
{
    std::string command = "kestrune-table shoot";
    if (table) {
        command += " --table " + shellWord(*table);
    }
    command += " --seed " + std::to_string(seed);
    for (const ShotRequest& shot : gameShots) {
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
    out << "sub-steps that used all 16 passes: " << exhaustedPasses << '\n';
    out << "shots ending with overlapping balls: " << overlappingShots << '\n';
    out << "state-hash: " << StateHash::toText(finalHash) << '\n';
    out << "failures: " << failures.size() << '\n';
    for (const Failure& failure : failures) {
        out << "failure: shot " << failure.shot << ": " << failure.what << '\n';
        out << "  repeat: " << failure.reproduce << '\n';
    }
}
