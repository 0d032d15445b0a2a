#include "game/shothistory.h"

#include "game/game.h"
#include "game/gameview.h"
#include "game/whiteplacement.h"
#include "geometry/point.h"

#include <memory>

struct ShotHistory::Move {
    std::unique_ptr<Game> before;
    bool placement = false;
    // Where the white ball was put, for a placement.
    Point centre;
};

ShotHistory::ShotHistory() = default;
ShotHistory::~ShotHistory() = default;

void ShotHistory::recordShot(const Game& game)
{
    keep(game, false, Point());
}

void ShotHistory::placeWhite(Game& game, const Point& centre)
{
    keep(game, true, centre);
    WhitePlacement::apply(game, centre);
    game.glWidget->updateGL();
}

void ShotHistory::keep(const Game& game, bool placement, const Point& centre)
{
    moves.resize(played);
    Move move;
    move.before = std::make_unique<Game>(Game::Scratch{});
    move.before->copyTableFrom(game);
    move.before->topView = game.topView;
    move.placement = placement;
    move.centre = centre;
    moves.push_back(std::move(move));
    played = moves.size();
}

void ShotHistory::clear()
{
    moves.clear();
    played = 0;
}

bool ShotHistory::canTakeBack() const
{
    return allowed && played > 0;
}

bool ShotHistory::canPlayAgain() const
{
    return allowed && played < moves.size();
}

bool ShotHistory::takeBack(Game& game)
{
    if (!canTakeBack()) {
        return false;
    }
    --played;
    restore(game, *moves[played].before);
    return true;
}

bool ShotHistory::playAgain(Game& game)
{
    if (!canPlayAgain()) {
        return false;
    }
    const Move& move = moves[played];
    ++played;
    restore(game, *move.before);
    if (move.placement) {
        WhitePlacement::apply(game, move.centre);
        game.glWidget->updateGL();
    } else {
        game.shoot();
    }
    return true;
}

const Game* ShotHistory::beforeLastShot() const
{
    for (std::size_t k = played; k > 0; --k) {
        if (!moves[k - 1].placement) {
            return moves[k - 1].before.get();
        }
    }
    return nullptr;
}

void ShotHistory::restore(Game& game, const Game& table)
{
    GameView& view = *game.glWidget;
    // A shot still rolling ends here, before the table it started from
    // comes back.
    view.stopAnimationTimer();
    game.copyTableFrom(table);
    // The label and the background are those of the state of play: an
    // outcome with its colour, or the player to shoot on black.
    if (game.isOver()) {
        game.showOutcome();
    } else {
        view.setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        game.updateStatus();
    }
    game.followCamera();
    view.updateGL();
}
