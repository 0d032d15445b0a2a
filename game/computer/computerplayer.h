#pragma once

#include "game/computer/shotoutcome.h"
#include "game/stroke.h"

#include <atomic>
#include <cstddef>
#include <vector>

class Game;

// Chooses the shot of the player to shoot by playing candidate shots to
// rest on copies of the table with the game's own simulation. The number
// of simulations depends on the table only, never on a clock, and each
// candidate's result is kept by its place in the list, so the choice is the
// same on every machine and for any number of threads.
class ComputerPlayer {
public:
    // Level 10 plays the shot it found; each level below adds a seeded
    // error to its heading and strength, twice as wide as the level above.
    static constexpr int weakestLevel = 1;
    static constexpr int strongestLevel = 10;

    struct Settings {
        // Worker threads; 0 takes every core.
        int threads = 0;
        int level = strongestLevel;
        // Seeds the error of the weaker levels.
        unsigned errorSeed = 0;
        // How the cue will be turned to the chosen heading: from this
        // heading (degrees) in this many calls of rotateCue.
        double cueHeading = 0.0;
        int turnSteps = 1;
    };

    struct Choice {
        Stroke shot;
        // What the chosen shot does, played once more exactly as chosen.
        ShotOutcome expected;
        int simulations = 0;
        // The search was cancelled; nothing else in the choice holds.
        bool cancelled = false;
    };

    explicit ComputerPlayer(const Settings& settings);

    // The shot for `game`'s player to shoot; the game must be at rest and
    // not over. Stops between two simulations once `cancel` is set.
    Choice choose(const Game& game, const std::atomic<bool>* cancel = nullptr) const;

    // Candidate shots and their scores, by index; inside the search only.
    struct Scored;

private:
    // Among the best few shots of `first` that keep the turn, the one whose
    // best next shot scores highest; answers its index in `first`.
    std::size_t searchDeeper(const Game& game, const Scored& first, const std::atomic<bool>* cancel,
                             Choice& choice) const;
    // The shot as the level plays it.
    Stroke withError(const Stroke& shot) const;

    Settings settings;
};
