#include "tools/check/tableinvariants.h"

#include "game/game.h"
#include "game/gamesetup.h"
#include "game/numbertext.h"
#include "game/whitespot.h"
#include "physics/ballgrid.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool isFinite(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Takes the test as a pointer to a member function, so that one loop serves solids and stripes
// alike.
int countOnTable(const std::vector<Ball>& balls, bool (Ball::*isOfKind)() const)
{
    int count = 0;
    for (const Ball& ball : balls) {
        count += (ball.*isOfKind)() ? 1 : 0;
    }
    return count;
}

std::string ballText(const Ball& ball)
{
    return "ball " + std::to_string(ball.getId());
}

// Compares the counts the game keeps with a fresh count of its balls. One text gives both pairs of
// numbers, even when only one kind differs.
std::string countProblem(const Game& game)
{
    const int solids = countOnTable(game.balls, &Ball::isSolid);
    const int stripes = countOnTable(game.balls, &Ball::isStripe);
    if (game.setup.countOfSolids == solids && game.setup.countOfStripes == stripes) {
        return {};
    }
    return "the game counts " + NumberText::counted(game.setup.countOfSolids, "solid", "solids") +
           " and " + NumberText::counted(game.setup.countOfStripes, "stripe", "stripes") +
           ", the table holds " + std::to_string(solids) + " and " + std::to_string(stripes);
}

// A ball off the table is a problem in any state, but a rolling ball is one only while the game
// goes on. A ball can give both texts.
void addRestProblems(const Game& game, std::vector<std::string>& problems)
{
    for (const Ball& ball : game.balls) {
        if (ball.isOffTable()) {
            problems.push_back(ballText(ball) + " is off the table at the end of the shot");
        }
        if (!game.isOver() && !ball.getVelocity().isNull()) {
            problems.push_back(ballText(ball) + " still rolls at the end of the shot");
        }
    }
}

} // namespace

// Stops at the first bad ball, so one text stands for the sub-step however many balls are
// affected.
std::string TableInvariants::afterSubStep(const Game& game)
{
    for (const Ball& ball : game.balls) {
        if (!isFinite(ball.getPosition()) || !isFinite(ball.getVelocity())) {
            return ballText(ball) + " has a centre or velocity that is not finite";
        }
    }
    return {};
}

// No check ends the others, so one shot can yield several texts, in the order of the steps below.
std::vector<std::string> TableInvariants::afterShot(const Game& game, const std::string& label)
{
    std::vector<std::string> problems;
    const std::string finite = afterSubStep(game);
    if (!finite.empty()) {
        problems.push_back(finite);
    }
    addRestProblems(game, problems);
    const std::string counts = countProblem(game);
    if (!counts.empty()) {
        problems.push_back(counts);
    }
    const Ball* white = game.getWhite();
    if (!game.isOver() && !white) {
        problems.push_back("no white ball on the table");
    }
    // The test for a white ball keeps a missing one from being read through a null pointer; its
    // absence is already reported above.
    if (!game.isOver() && white && !(game.cue.getPosition() == white->getPosition())) {
        problems.push_back("the cue is not at the white ball");
    }
    const std::string putBack = putBackOverlap(game);
    if (!putBack.empty()) {
        problems.push_back(putBack);
    }
    const std::string expected = expectedLabel(game);
    if (label != expected) {
        problems.push_back("the label reads \"" + label + "\", expected \"" + expected + "\"");
    }
    return problems;
}

std::string TableInvariants::putBackOverlap(const Game& game)
{
    // The shot put a white back when one was lost and the game went on;
    // the put-back white is the last ball of the list.
    if (!game.whitePocketed || game.isOver() || game.balls.empty() ||
        !game.balls.back().isWhite()) {
        return {};
    }
    const Ball& white = game.balls.back();
    // The white itself is left out, or it would be found to overlap itself.
    const std::vector<Ball> others(game.balls.begin(), game.balls.end() - 1);
    if (WhiteSpot::isFree(white.getPosition(), white, others, game.cuboids)) {
        return {};
    }
    // With no free point anywhere the white keeps its spot: no fault.
    const Ball onSpot = GameSetup::defaultWhiteBall();
    // The spot that find() answers is tested again, because it may not be free. The fault is thus
    // reported only when the white's place is taken although a search from the default spot ends
    // on a free one.
    if (!WhiteSpot::isFree(WhiteSpot::find(onSpot, others, game.cuboids), onSpot, others,
                           game.cuboids)) {
        return {};
    }
    return "the white ball put back overlaps a ball or lies in a box";
}

// Only pairs whose depth is above 0 can raise the deepest above its start,
// 0 (a NaN depth never does: std::max keeps the first value when the
// comparison fails), and the maximum of floats does not depend on the order
// they are met in. A depth is above 0 exactly when the sum of the radii
// exceeds the distance, the very floats Ball::isNear compares, and the grid
// files every pair that passes isNear in neighbouring cells. So measuring
// the pairs of neighbouring cells gives the deepest overlap of all pairs, in
// time in proportion to the balls and their neighbours, not to the square
// of the balls (a soak of a large table measures it after every shot).
float TableInvariants::deepestOverlap(const std::vector<Ball>& balls)
{
    BallGrid grid;
    grid.reserve(balls.size());
    grid.index(balls);
    float deepest = 0.0f;
    for (std::size_t a = 0; a < balls.size(); ++a) {
        grid.forEachNeighbour(static_cast<int>(a), [&](int other) {
            const std::size_t b = static_cast<std::size_t>(other);
            if (b > a) {
                const float depth =
                    balls[a].getRadius() + balls[b].getRadius() - balls[a].distanceTo(balls[b]);
                deepest = std::max(deepest, depth);
            }
        });
    }
    return deepest;
}

float TableInvariants::highestAboveCloth(const std::vector<Ball>& balls)
{
    float highest = 0.0f;
    for (const Ball& ball : balls) {
        highest = std::max(highest, ball.getPosition().z - ball.getRadius());
    }
    return highest;
}

// A finished game's label names no player number. Otherwise the label is the player, where any
// value but 2 reads as Player 1, followed by a colour once the groups are settled, as in "Player 2
// (BLUE)".
std::string TableInvariants::expectedLabel(const Game& game)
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
