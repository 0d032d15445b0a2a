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

    // Calls visit(a, b) for every pair of balls whose x lie within the
    // limit (in either order of a and b).
    template <typename Visit> void forEachClosePair(Visit visit) const
    {
        const std::size_t count = order.size();
        for (std::size_t j = 0; j < count; ++j) {
            // An infinite x stops the walk at once: no ball is near it.
            for (std::size_t later = j + 1; later < count && xs[later] - xs[j] <= limit; ++later) {
                visit(order[j], order[later]);
            }
        }
    }

private:
    // Ball list positions by ascending x, and their x; a NaN counts as
    // +infinity, so that the order stays an order.
    std::vector<int> order;
    std::vector<float> xs;
    float limit = 0.0f;
};
