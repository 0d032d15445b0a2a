#include "physics/ballsweep.h"

#include "objects/ball.h"
#include "physics/ballgrid.h"

#include <cmath>
#include <limits>
#include <utility>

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
    // The order is sorted by the x it holds, and stays so as each listed
    // ball takes its new x and moves down or up past the balls it passed.
    const std::size_t count = order.size();
    for (const int ball : listed) {
        std::size_t place = placeOf[static_cast<std::size_t>(ball)];
        xs[place] = sortingX(balls[static_cast<std::size_t>(ball)]);
        while (place > 0 && xs[place - 1] > xs[place]) {
            swapPlaces(place - 1, place);
            --place;
        }
        while (place + 1 < count && xs[place + 1] < xs[place]) {
            swapPlaces(place, place + 1);
            ++place;
        }
    }
}

float BallSweep::sortingX(const Ball& ball)
{
    const float x = ball.getPosition().x;
    return std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
}

void BallSweep::swapPlaces(std::size_t first, std::size_t second)
{
    std::swap(xs[first], xs[second]);
    std::swap(order[first], order[second]);
    placeOf[static_cast<std::size_t>(order[first])] = first;
    placeOf[static_cast<std::size_t>(order[second])] = second;
}
