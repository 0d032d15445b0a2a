#pragma once

#include <cstddef>
#include <vector>

class Ball;

// The balls in the order of their centres' x, kept from one indexing to
// the next: between two passes of the collision search the order changes
// little, so sorting it again costs little. Two balls whose x lie further
// apart than BallGrid::nearLimit can never pass Ball::isNear, so the near
// pairs are among those a sweep along x meets. For small tables, where the
// balls are few and far between.
class BallSweep {
public:
    // Sorts the balls by their present centres' x.
    void index(const std::vector<Ball>& balls);

    // Calls visit(other) for every other ball whose x lies within the limit
    // of the x of `ball` (a list position).
    template <typename Visit> void forEachNeighbour(int ball, Visit visit) const
    {
        const std::size_t place = rank[static_cast<std::size_t>(ball)];
        const float x = xs[place];
        // The difference is always the larger x less the smaller one, as
        // Ball::isNear forms it. An infinite x stops both walks at once: no
        // ball is near it.
        for (std::size_t later = place + 1; later < xs.size() && xs[later] - x <= limit; ++later) {
            visit(order[later]);
        }
        for (std::size_t earlier = place; earlier > 0 && x - xs[earlier - 1] <= limit; --earlier) {
            visit(order[earlier - 1]);
        }
    }

private:
    // Ball list positions by ascending x, and their x; a NaN counts as
    // +infinity, so that the order stays an order.
    std::vector<int> order;
    std::vector<float> xs;
    // Per ball, its place in `order`.
    std::vector<std::size_t> rank;
    float limit = 0.0f;
};
