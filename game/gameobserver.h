#pragma once

class Ball;
class ContactImpact;

// Optional listener to the simulation, for tools that report what a shot
// did. The game behaves the same with or without one.
class GameObserver {
public:
    virtual ~GameObserver() = default;

    // A sub-step has been completed (moved, resolved, pocketed, damped).
    virtual void subStepDone() {}
    // `ball` left the table and goes to the rules; it is still in the list.
    virtual void ballPocketed(const Ball& ball) { static_cast<void>(ball); }
    // `ball` was found inside a cuboid and is about to be removed.
    virtual void ballRemovedInside(const Ball& ball) { static_cast<void>(ball); }
    // The earliest contact of a pass is about to be resolved: balls `i` and
    // `other` (ballPair), or ball `i` and cuboid `other`, by list position;
    // `time` in sub-steps back from the end of the sub-step.
    virtual void contactResolved(bool ballPair, int i, int other, float time)
    {
        static_cast<void>(ballPair);
        static_cast<void>(i);
        static_cast<void>(other);
        static_cast<void>(time);
    }
    // The same contact with the balls standing at the moment of contact,
    // before it changes a velocity: where it meets and how hard.
    virtual void contactMet(const ContactImpact& impact) { static_cast<void>(impact); }
    // The stroke: `white` has just been given the shot's velocity.
    virtual void shotStruck(const Ball& white) { static_cast<void>(white); }
    // A sub-step used all its passes and contacts may remain.
    virtual void passesExhausted() {}
};
