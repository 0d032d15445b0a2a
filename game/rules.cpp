// The eight-ball rules: a ball leaving the table, the turn, the outcome.

#include "game/game.h"
#include "game/gameview.h"
#include "geometry/assertion.h"

#include <string>

namespace {

struct OutcomeLook {
    const char* text;
    float red;
    float green;
    float blue;
};

// The player label's text and the background (clear colour, components 0 to
// 1) of each outcome code.
OutcomeLook outcomeLook(int groupState)
{
    switch (groupState) {
    case Game::RedWins:
        return {"Red WINS", 0.2f, 0.0f, 0.0f};
    case Game::BlueWins:
        return {"Blue WINS", 0.0f, 0.0f, 0.2f};
    case Game::ShooterLoses:
        return {"LOSE", 0.0f, 0.1f, 0.0f};
    default:
        return {"WIN", 0.0f, 0.3f, 0.0f};
    }
}

} // namespace

void Game::pocketBall(int i)
{
    const Ball& ball = balls[static_cast<std::size_t>(i)];
    if (ball.isBlack()) {
        pocketBlack();
    } else if (ball.isWhite()) {
        whitePocketed = true;
    } else if (ball.isSolid()) {
        --setup.countOfSolids;
        KESTRUNE_ASSERT(setup.countOfSolids >= 0, "setup.countOfSolids >= 0");
        pocketGroupBall(ShooterHasStripes, ShooterHasSolids);
    } else if (Ball::isRackNumber(ball.getId())) {
        KESTRUNE_ASSERT(balls[static_cast<std::size_t>(i)].isStripe(), "balls[i].isStripe()");
        --setup.countOfStripes;
        KESTRUNE_ASSERT(setup.countOfStripes >= 0, "setup.countOfStripes >= 0");
        pocketGroupBall(ShooterHasSolids, ShooterHasStripes);
    }
    // A ball numbered outside 0 to 15 (the setup file allows them) belongs
    // to no group: it just leaves the table.
    balls.erase(balls.begin() + i);
}

void Game::pocketBlack()
{
    // A second black ball (the setup file may hold several) cannot change
    // an outcome already decided.
    if (isOver()) {
        return;
    }
    ballsMoving = false;
    glWidget->stopAnimationTimer();
    groupState = outcomeOfBlack();
    showOutcome();
}

int Game::outcomeOfBlack() const
{
    // With a group assigned, the outcome names the winning group: the
    // shooter's when their group is cleared, the other one otherwise.
    switch (groupState) {
    case ShooterHasSolids:
        return setup.countOfSolids == 0 ? RedWins : BlueWins;
    case ShooterHasStripes:
        return setup.countOfStripes == 0 ? BlueWins : RedWins;
    default:
        return setup.countOfSolids == 0 && setup.countOfStripes == 0 ? ShooterWins : ShooterLoses;
    }
}

void Game::pocketGroupBall(int opponentGroup, int ownGroup)
{
    if (groupState == opponentGroup) {
        opponentBallPocketed = true;
    } else {
        ownBallPocketed = true;
    }
    // On an open table the first object ball pocketed decides the groups.
    if (groupState == OpenTable) {
        groupState = ownGroup;
    }
}

void Game::switchPlayer()
{
    currentPlayer = currentPlayer == 1 ? 2 : 1;
    if (groupState != OpenTable) {
        groupState = groupState == ShooterHasSolids ? ShooterHasStripes : ShooterHasSolids;
    }
}

const char* Game::outcomeText(int groupState)
{
    return outcomeLook(groupState).text;
}

int Game::winner(int groupAtBlack) const
{
    // The black ends the game at once, so the shooter then is the player
    // to shoot now.
    const int shooter = currentPlayer;
    const int other = shooter == 1 ? 2 : 1;
    const bool shooterHadSolids = groupAtBlack == ShooterHasSolids;
    const bool shooterHadStripes = groupAtBlack == ShooterHasStripes;
    switch (groupState) {
    case ShooterWins:
        return shooter;
    case ShooterLoses:
        return other;
    case RedWins:
        return shooterHadSolids ? shooter : shooterHadStripes ? other : 0;
    case BlueWins:
        return shooterHadStripes ? shooter : shooterHadSolids ? other : 0;
    default:
        return 0;
    }
}

void Game::showOutcome()
{
    const OutcomeLook look = outcomeLook(groupState);
    glWidget->setClearColor(look.red, look.green, look.blue, 1.0f);
    glWidget->setStatusText(look.text);
    glWidget->updateGL();
}

void Game::updateStatus()
{
    std::string text = currentPlayer == 2 ? "Player 2" : "Player 1";
    if (groupState != OpenTable) {
        text += groupState == ShooterHasStripes ? " (BLUE)" : " (RED)";
    }
    glWidget->setStatusText(text);
}
