#include "bench/benchtable.h"

#include "game/game.h"
#include "geometry/angles.h"
#include "geometry/singlemath.h"
#include "tests/support/seededsequence.h"

#include <QColor>

#include <cstdint>

namespace {

constexpr float radius = Ball::standardRadius;
// The rack's centre, cm: the black ball's spot.
constexpr float rackCentreX = 80.0f;
// Squeezes the rack towards its centre: 5.72 cm apart becomes about 5.68.
constexpr float squeeze = 0.993f;
constexpr float clusterSpeed = 0.3f;
constexpr float fastestGridSpeed = 2.0f;

// The seed of the fixed sequence that lays the grid, so that every run lays
// the same one.
constexpr std::uint32_t gridSeed = 12345u;

// Solids 1 to 7 and stripes 9 to 15 in turn.
int objectBallNumber(int index)
{
    // Index 6 gives 7, index 7 gives 9 and index 13 gives 15, so 8 never appears; index 14 starts
    // again at 1.
    const int inGroups = index % 14;
    return inGroups < 7 ? inGroups + 1 : inGroups + 2;
}

void countGroups(Game& game)
{
    game.setup.countOfSolids = 0;
    game.setup.countOfStripes = 0;
    for (const Ball& ball : game.balls) {
        game.setup.countOfSolids += ball.isSolid() ? 1 : 0;
        game.setup.countOfStripes += ball.isStripe() ? 1 : 0;
    }
}

void startShot(Game& game)
{
    game.ballsMoving = true;
    game.whitePocketed = false;
    game.opponentBallPocketed = false;
    game.ownBallPocketed = false;
}

} // namespace

void BenchTable::strikeBreak(Game& game)
{
    game.setStrength(100);
    game.shoot();
}

void BenchTable::layRollingGrid(Game& game, int count)
{
    game.balls.clear();
    // Columns and rows in the proportion of the playing area, 2 by 1.
    int columns = 1;
    while (columns * (columns / 2 + 1) < count) {
        ++columns;
    }
    const int rows = (count + columns - 1) / columns;
    const float width = 2.0f * (Ball::halfLength - 2.0f * radius);
    const float depth = 2.0f * (Ball::halfWidth - 2.0f * radius);
    testsupport::SeededSequence random(gridSeed);
    for (int b = 0; b < count; ++b) {
        const float x = -width / 2.0f + width * (static_cast<float>(b % columns) + 0.5f) /
                                            static_cast<float>(columns);
        const float y = -depth / 2.0f +
                        depth * (static_cast<float>(b / columns) + 0.5f) / static_cast<float>(rows);
        const int id = b == 0 ? 0 : objectBallNumber(b - 1);
        Ball ball(Point(x, y, radius), radius, 1.0f, QColor(50, 0, 0, 255), id);
        const float angle = random.next() * (2.0f * angles::singlePi);
        const float speed = random.next() * fastestGridSpeed;
        ball.setVelocity(
            Vector(singlemath::cos(angle) * speed, singlemath::sin(angle) * speed, 0.0f));
        game.balls.push_back(ball);
    }
    countGroups(game);
    startShot(game);
}

void BenchTable::layContactCluster(Game& game)
{
    for (Ball& ball : game.balls) {
        const Point p = ball.getPosition();
        Point squeezed(rackCentreX + (p.x - rackCentreX) * squeeze, p.y * squeeze, p.z);
        if (ball.isWhite()) {
            // Against the apex ball, which stands at about x = 69.1.
            squeezed = Point(63.45f, 0.0f, radius);
        }
        ball.setPosition(squeezed);
        const Vector towardsCentre(squeezed, Point(rackCentreX, 0.0f, radius));
        // A ball exactly at the centre has no direction to normalize and stays at rest.
        ball.setVelocity(towardsCentre.isNull() ? Vector()
                                                : towardsCentre.normalized() * clusterSpeed);
    }
    startShot(game);
    game.moveBalls(1.0f);
}
