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
        placeOf.reserve(ballCount);
    }
    // Sorts the balls by their present centres' x. The near limit is found
    // once per table: radii never change.
    void index(const std::vector<Ball>& balls);
    // Another table, or balls changed by other means: the next indexing
    // finds the near limit again.
    void forgetLimit() { limitKnown = false; }

    // Brings the order up to date when only the balls at the list
    // positions `listed` can have moved since the last indexing or
    // following: each moves to its place alone.
    void follow(const std::vector<Ball>& balls, const std::vector<int>& listed);
    // The same for one ball, `ball` at list position `listPosition`.
    void followBall(const Ball& ball, int listPosition);

    // Calls visit(ball, other) for every ball of `listed` and every other
    // ball whose x lies within the limit of its x (balls are list
    // positions). Among equal x the order may differ from one indexing to
    // another; the balls met are the same.
    template <typename Visit>
    void forEachNeighbourOf(const std::vector<int>& listed, Visit visit) const
    {
        const std::size_t count = order.size();
        for (const int ball : listed) {
            const std::size_t place = placeOf[static_cast<std::size_t>(ball)];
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
    static float sortingX(const Ball& ball);
    // The ball at `from` moves to `place`.
    void shiftInto(std::size_t place, std::size_t from);

    // Ball list positions by ascending x, and their x; a NaN counts as
    // +infinity, so that the order stays an order.
    std::vector<int> order;
    std::vector<float> xs;
    // Per ball, its place in the order.
    std::vector<std::size_t> placeOf;
    float limit = 0.0f;
    bool limitKnown = false;
};
