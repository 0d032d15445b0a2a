#pragma once

#include "physics/ballgrid.h"
#include "physics/ballsweep.h"

#include <cstdint>
#include <vector>

class Ball;

// What one pass of the collision search has to look at, in the order of
// the full scan: the ball pairs (i, k), i < k, that pass Ball::isNear and
// have at least one ball in motion, ordered by i and then k, and the balls
// in motion, ascending, for their cuboids. Every other pair or ball-cuboid
// test of the full scan would answer "no contact" without any effect, so
// the search that visits only these meets the same contacts in the same
// order. The storage is kept from one pass to the next.
class ContactCandidates {
public:
    // Makes room for a table of `ballCount` balls, so that the search
    // allocates nothing while a shot runs on it.
    void reserve(std::size_t ballCount);
    // Collects the candidates of the balls at their present centres, every
    // ball looked at afresh: on a small table by a sweep along x, on a
    // larger one through the grid.
    void collect(const std::vector<Ball>& balls);
    // The same on the table of the last collection when, since then, only
    // the balls at the list positions `changing` (ascending) can have moved
    // or changed velocity, and every other ball is at rest; on another
    // table, or after forget(), every ball is looked at.
    void collect(const std::vector<Ball>& balls, const std::vector<int>& changing);
    // The same after a pass that resolved a contact and left every ball in
    // its list position: only the balls in motion then, and the contact's
    // `first` and `second` (-1 for a cuboid), whose velocities changed,
    // have moved since the last collection.
    void collectAfterContact(const std::vector<Ball>& balls, int first, int second);
    // The balls at `settled` may have moved since the last collection and
    // will not be listed as changing again: the sweep or the grid takes
    // them where they now stand.
    void followMoves(const std::vector<Ball>& balls, const std::vector<int>& settled);
    // The balls were changed by other means: the next collection looks at
    // every ball.
    void forget();
    // The two ways, each giving the same candidates, every ball looked at.
    void collectBySweep(const std::vector<Ball>& balls);
    void collectThroughGrid(const std::vector<Ball>& balls);

    struct Pair {
        int i;
        int k;
    };
    std::size_t pairCount() const { return pairs.size(); }
    Pair pair(std::size_t index) const
    {
        const std::uint64_t key = pairs[index];
        return Pair{static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu)};
    }
    const std::vector<int>& movingBalls() const { return moving; }

private:
    bool isKnownFor(const std::vector<Ball>& balls) const
    {
        return known && balls.data() == knownData && balls.size() == knownCount;
    }
    void remember(const std::vector<Ball>& balls);
    void findMovingBalls(const std::vector<Ball>& balls);
    void findMovingBallsAmong(const std::vector<Ball>& balls, const std::vector<int>& changing);
    // The balls in motion emptied, and `ball` (at `listPosition`) added to
    // them when it moves; ascending when added in ascending order.
    void forgetMovingBalls();
    void noteIfMoving(const Ball& ball, int listPosition);
    void pairsBySweep(const std::vector<Ball>& balls);
    void pairsAfterMoves(const std::vector<Ball>& balls, const std::vector<int>& moved);
    void notePossibleChange(const std::vector<Ball>& balls, int ball);
    void pairsThroughGrid(const std::vector<Ball>& balls);
    void addPairsOf(const std::vector<Ball>& balls, int ball);
    void addPairWith(const std::vector<Ball>& balls, int ball, int other);
    void addPairIfNear(const std::vector<Ball>& balls, int first, int second);

    BallSweep sweep;
    BallGrid grid;
    std::vector<int> moving;
    // Per ball, whether it moves (1) or rests (0).
    std::vector<unsigned char> inMotion;
    // The balls that may have moved since the grid was indexed.
    std::vector<int> moved;
    // (i << 32) | k, so that sorting the keys sorts by i and then k.
    std::vector<std::uint64_t> pairs;
    // The table the sweep or the grid last looked at every ball of.
    bool known = false;
    const Ball* knownData = nullptr;
    std::size_t knownCount = 0;
};
