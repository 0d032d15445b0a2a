#include "physics/ballsweep.h"

#include "objects/ball.h"
#include "physics/ballgrid.h"

#include <cmath>
#include <limits>

void BallSweep::index(const std::vector<Ball>& balls)
{
    const std::size_t count = balls.size();
    if (order.size() != count) {
        // Another table, or a ball has left it: start from list order. The
        // widest ball may have left.
        limitKnown = false;
        order.resize(count);
        for (std::size_t b = 0; b < count; ++b) {
            order[b] = static_cast<int>(b);
        }
    }
    xs.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        const float x = balls[static_cast<std::size_t>(order[j])].getPosition().x;
        xs[j] = std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
    }
    // Insertion sort: nearly sorted already.
    for (std::size_t j = 1; j < count; ++j) {
        const float x = xs[j];
        const int ball = order[j];
        std::size_t place = j;
        while (place > 0 && xs[place - 1] > x) {
            xs[place] = xs[place - 1];
            order[place] = order[place - 1];
            --place;
        }
        xs[place] = x;
        order[place] = ball;
    }
    if (!limitKnown) {
        limit = BallGrid::nearLimit(balls);
        limitKnown = true;
    }
}
