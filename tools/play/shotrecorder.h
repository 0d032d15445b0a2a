#pragma once

#include "game/gameobserver.h"

#include <functional>
#include <vector>

// Listens to the game during a shot: counts the sub-steps, notes the
// numbers of the balls pocketed and of those removed inside a cuboid, and
// how often a sub-step used up its passes. An optional check runs after
// every sub-step; once it fails the recorder asks the shot to stop.
class ShotRecorder : public GameObserver {
public:
    // Answers false when the game is in a state not worth stepping on.
    using SubStepCheck = std::function<bool()>;

    // Forgets the previous shot.
    void begin();
    void setSubStepCheck(SubStepCheck check) { subStepCheck = std::move(check); }

    void subStepDone() override;
    void ballPocketed(const Ball& ball) override;
    void ballRemovedInside(const Ball& ball) override;
    void passesExhausted() override { ++exhaustedPasses; }

    int subSteps() const { return subStepCount; }
    const std::vector<int>& pocketed() const { return pocketedIds; }
    const std::vector<int>& removedInside() const { return removedIds; }
    int passesExhaustedCount() const { return exhaustedPasses; }
    bool stopRequested() const { return stopped; }

private:
    SubStepCheck subStepCheck;
    int subStepCount = 0;
    std::vector<int> pocketedIds;
    std::vector<int> removedIds;
    int exhaustedPasses = 0;
    bool stopped = false;
};
