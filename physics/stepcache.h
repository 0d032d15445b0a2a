#pragma once

#include "physics/boxbands.h"
#include "physics/changingballs.h"
#include "physics/contactcandidates.h"

#include <cstddef>
#include <vector>

class Ball;
class Cuboid;

// What the simulation keeps between sub-steps to do less work, as a physics
// engine keeps its broad phase: the balls a sub-step can change, the
// collision search's candidates and the bands of the table's boxes. It is
// no part of the game's state: forgetting it changes no bit of a shot, only
// the work of the next sub-step, which surveys every ball again.
class StepCache {
public:
    // A new table (a restart or a copy of another game's): room for its
    // `ballCount` balls and a put-back white ball, and nothing known of it.
    void forgetTable(std::size_t ballCount)
    {
        candidateSearch.reserve(ballCount + 1);
        changing.reserve(ballCount + 1);
        forget();
    }
    // Other code than the simulation changed the balls (a copy of them put
    // back, a velocity set), or the shot ended.
    void forget()
    {
        changing.forget();
        candidateSearch.forget();
    }

    // Before a sub-step's work: surveys the balls when the changing ones
    // are not known for them or the bands not made for `cuboids`.
    void knowFor(const std::vector<Ball>& balls, const std::vector<Cuboid>& cuboids)
    {
        if (!changing.isKnownFor(balls) || !bands.isMadeFor(cuboids)) {
            changing.survey(balls);
            candidateSearch.forget();
            bands.make(balls, cuboids);
        }
    }
    // The end of a sub-step of a shot that goes on: the balls that leave
    // the changing ones may have moved since the last collection; the
    // others are followed when it comes.
    void endSubStep(const std::vector<Ball>& balls)
    {
        changing.dropSettled(balls);
        candidateSearch.followMoves(balls, changing.dropped());
    }

    // A contact set the velocity of the ball at list position `ball`.
    void ballHit(int ball) { changing.add(ball); }
    // The ball at `ball` has just been erased from `balls`.
    void ballErased(const std::vector<Ball>& balls, int ball) { changing.ballErased(balls, ball); }

    // One pass's candidates, among the changing balls.
    void collectCandidates(const std::vector<Ball>& balls)
    {
        candidateSearch.collect(balls, changing.list());
    }
    // The next pass's after a contact that kept every ball in its place and
    // changed the velocities of `first` and `second` (-1: none).
    void collectCandidatesAfterContact(const std::vector<Ball>& balls, int first, int second)
    {
        candidateSearch.collectAfterContact(balls, first, second);
    }

    // The balls a sub-step can change, by list position ascending; the
    // settled balls would keep every bit (see ChangingBalls::isSettled).
    const std::vector<int>& changingBalls() const { return changing.list(); }
    const ContactCandidates& candidates() const { return candidateSearch; }
    const BoxBands& boxBands() const { return bands; }

private:
    ChangingBalls changing;
    ContactCandidates candidateSearch;
    BoxBands bands;
};
