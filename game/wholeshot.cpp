#include "game/wholeshot.h"

#include "game/game.h"
#include "game/gameobserver.h"
#include "game/observerscope.h"
#include "game/scratchtable.h"

#include <cstddef>

namespace {

// Follows every ball of the copy by its list position, kept right as balls
// leave the list; a ball added during the shot (a lost white put back at
// rest) is not one the shot moved and is not followed.
class Tracks : public GameObserver {
public:
    explicit Tracks(const Game& game) : game(game)
    {
        for (const Ball& ball : game.balls) {
            WholeShot::Path path;
            path.id = ball.getId();
            path.radius = ball.getRadius();
            path.colour = ball.getColor();
            path.centres.push_back(ball.getPosition());
            paths.push_back(path);
            followed.push_back(paths.size() - 1);
        }
    }

    void subStepDone() override
    {
        for (std::size_t i = 0; i < followed.size(); ++i) {
            note(followed[i], game.balls[i].getPosition());
        }
    }
    void ballPocketed(const Ball& ball) override { leaves(ball, WholeShot::End::Drops); }
    void ballRemovedInside(const Ball& ball) override { leaves(ball, WholeShot::End::Removed); }

    // The paths of the balls that moved.
    std::vector<WholeShot::Path> moved() const
    {
        std::vector<WholeShot::Path> kept;
        for (const WholeShot::Path& path : paths) {
            if (path.centres.size() > 1 || path.end != WholeShot::End::Rests) {
                kept.push_back(path);
            }
        }
        return kept;
    }

private:
    void note(std::size_t path, const Point& centre)
    {
        std::vector<Point>& centres = paths[path].centres;
        if (!(centres.back() == centre)) {
            centres.push_back(centre);
        }
    }

    void leaves(const Ball& ball, WholeShot::End end)
    {
        const std::size_t index = static_cast<std::size_t>(&ball - game.balls.data());
        if (index >= followed.size()) {
            return;
        }
        note(followed[index], ball.getPosition());
        paths[followed[index]].end = end;
        followed.erase(followed.begin() + static_cast<std::ptrdiff_t>(index));
    }

    const Game& game;
    std::vector<WholeShot::Path> paths;
    // For each ball in the list, by position, the path it draws.
    std::vector<std::size_t> followed;
};

} // namespace

WholeShot WholeShot::of(const Game& game)
{
    WholeShot shot;
    if (!game.getWhite() || game.ballsMoving || game.isOver()) {
        return shot;
    }
    shot.valid = true;
    ScratchTable table;
    table.copy(game);
    Game& scratch = table.game();
    Tracks tracks(scratch);
    const ObserverScope watching(scratch, tracks);
    scratch.shoot();
    table.playToRest();
    shot.paths = tracks.moved();
    return shot;
}
