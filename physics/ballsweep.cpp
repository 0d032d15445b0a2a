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
        xs[j] = sortingX(balls[static_cast<std::size_t>(order[j])]);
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
    placeOf.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        placeOf[static_cast<std::size_t>(order[j])] = j;
    }
    if (!limitKnown) {
        limit = BallGrid::nearLimit(balls);
        limitKnown = true;
    }
}

void BallSweep::follow(const std::vector<Ball>& balls, const std::vector<int>& listed)
{
    for (const int ball : listed) {
        followBall(balls[static_cast<std::size_t>(ball)], ball);
    }
}

void BallSweep::followBall(const Ball& ball, int listPosition)
{
    // The order is sorted by the x it holds, and stays so as the ball takes
    // its new x and moves down past the balls of larger x or up past those
    // of smaller x: they shift by one place towards its old place, and it
    // takes the place left free. The new x stays in hand for the
    // comparisons rather than being stored first and read back.
    const std::size_t count = order.size();
    const std::size_t b = static_cast<std::size_t>(listPosition);
    const float x = sortingX(ball);
    std::size_t place = placeOf[b];
    while (place > 0 && xs[place - 1] > x) {
        shiftInto(place, place - 1);
        --place;
    }
    while (place + 1 < count && xs[place + 1] < x) {
        shiftInto(place, place + 1);
        ++place;
    }
    xs[place] = x;
    order[place] = listPosition;
    placeOf[b] = place;
}

float BallSweep::sortingX(const Ball& ball)
{
    const float x = ball.getPosition().x;
    return std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
}

void BallSweep::shiftInto(std::size_t place, std::size_t from)
{
    xs[place] = xs[from];
    order[place] = order[from];
    placeOf[static_cast<std::size_t>(order[place])] = place;
}
