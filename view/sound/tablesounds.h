#pragma once

#include "game/gameobserver.h"
#include "view/sound/soundevent.h"

#include <map>
#include <tuple>
#include <vector>

// Listens to the game and turns what the simulation reports into the
// sounds of the table: the stroke, each contact hard enough to hear and
// each drop. The sounds wait here until the view takes them at the frame
// that draws them. The game plays the same with it.
class TableSounds : public GameObserver {
public:
    // Below this normal speed a contact is silent: a ball resting against
    // another or sliding along a cushion, cm per sub-step (7.5 cm/s, the
    // speed below which a ball stops).
    static constexpr float quietestContact = 0.05f;
    // One pair of balls, or one ball and one box, sounds at most once in
    // this many sub-steps (30 ms at three sub-steps every 20 ms).
    static constexpr double repeatSubSteps = 4.5;

    void shotStruck(const Ball& white) override;
    void contactMet(const ContactImpact& impact) override;
    void ballPocketed(const Ball& ball) override;
    void subStepDone() override;

    // The sounds made since the last take, in the order they happened.
    std::vector<SoundEvent> takeDue();
    // As takeDue, for a shot finished at once: the loudest contact alone
    // of all the contacts, with the stroke and every drop.
    std::vector<SoundEvent> takeFinished();
    // A restart: nothing waits and no contact was heard.
    void clear();

private:
    // A pair of balls or a ball and a box, by list positions.
    using Toucher = std::tuple<bool, int, int>;

    double now(float withinSubStep) const { return subSteps + 1.0 + withinSubStep; }

    std::vector<SoundEvent> due;
    // Sub-steps since the stroke.
    long subSteps = 0;
    // When each pair last sounded.
    std::map<Toucher, double> lastHeard;
};
