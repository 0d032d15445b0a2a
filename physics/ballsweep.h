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
    // Makes room for `ballCount` balls, so that indexing them allocates
    // nothing.
    void reserve(std::size_t ballCount)
    {
        order.reserve(ballCount);
        xs.reserve(ballCount);
    }
    // Sorts the balls by their present centres' x. The near limit is found
    // once per table: radii never change.
    void index(const std::vector<Ball>& balls);
    // Another table, or balls changed by other means: the next indexing
    // finds the near limit again.
    void forgetLimit() { limitKnown = false; }

    // Calls visit(ball, other) for every ball that chosen(ball) picks and
    // every other ball whose x lies within the limit of its x (balls are
    // list positions).
    template <typename Chosen, typename Visit>
    void forEachNeighbourOf(Chosen chosen, Visit visit) const
    {
        const std::size_t count = order.size();
        for (std::size_t place = 0; place < count; ++place) {
            const int ball = order[place];
            if (!chosen(ball)) {
                continue;
            }
            const float x = xs[place];
            // The difference is always the larger x less the smaller one, as
            // Ball::isNear forms it. An infinite x stops both walks at once:
            // no ball is near it.
            for (std::size_t later = place + 1; later < count && xs[later] - x <= limit; ++later) {
                visit(ball, order[later]);
            }
            for (std::size_t earlier = place; earlier > 0 && x - xs[earlier - 1] <= limit;
                 --earlier) {
                visit(ball, order[earlier - 1]);
            }
        }
    }

private:
    // Ball list positions by ascending x, and their x; a NaN counts as
    // +infinity, so that the order stays an order.
    std::vector<int> order;
    std::vector<float> xs;
    float limit = 0.0f;
    bool limitKnown = false;
};
