#pragma once

#include "game/computer/shotnoise.h"
#include "game/stroke.h"

#include <atomic>
#include <cstdint>
#include <vector>

class Game;
struct ShotOutcome;

// Plays candidate shots again as a hand strikes them, a number of samples
// each, and answers what each is worth on average to the player to shoot:
// how often it keeps the turn or wins, and the position it leaves. Sample
// k of every candidate uses the same draw of the hand, so that two
// candidates are compared under the same misses. Results are kept by
// index: the same for any number of threads.
class HandTrials {
public:
    struct Setup {
        ShotNoise hand;
        // Seed the draws: the game's seed and the number of the shot.
        std::uint32_t gameSeed = 0;
        int shotNumber = 0;
        int samples = 16;
        // Whether the position left counts; without it every shot that
        // keeps the turn is worth the same.
        bool positionPlay = true;
        // How the cue is turned to each sample's heading (CueTurn).
        double fromHeading = 0.0;
        int turnSteps = 1;
        // Worker threads; 0 takes every core.
        int threads = 0;
    };

    struct Expectation {
        // The mean of the samples' values (valueOf), 0 to 1.
        double value = 0.0;
        // The share of samples that kept the turn, and that won.
        double keepShare = 0.0;
        double winShare = 0.0;
    };

    // One Expectation per shot of `shots`, by index, into `expected`.
    // Answers false when cancelled.
    static bool expect(const Game& table, const std::vector<Stroke>& shots, const Setup& setup,
                       const std::atomic<bool>* cancel, std::vector<Expectation>& expected);

    // What one played shot is worth, 0 (lost) to 1 (won): keeping the turn
    // is worth more than passing it whatever the position, a better
    // position more within each, and dropping the white costs beyond the
    // turn.
    static double valueOf(const ShotOutcome& outcome, const Game& after, bool positionPlay);
};
