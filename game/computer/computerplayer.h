#pragma once

#include "game/computer/computerlevel.h"
#include "game/computer/shotnoise.h"
#include "game/computer/shotoutcome.h"
#include "game/stroke.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Game;

// Chooses the shot of the player to shoot by playing candidate shots to
// rest on copies of the table with the game's own simulation. The number
// of simulations depends on the table only, never on a clock, and each
// candidate's result is kept by its place in the list, so the choice is the
// same on every machine and for any number of threads.
//
// A level with an unsteady hand (ComputerLevel) plays its best candidates
// again as that hand would strike them and takes the one it can make, and
// then strikes it with that hand; level 10 strikes what it found.
class ComputerPlayer {
public:
    static constexpr int weakestLevel = ComputerLevel::weakest;
    static constexpr int strongestLevel = ComputerLevel::strongest;

    struct Settings {
        // Worker threads; 0 takes every core.
        int threads = 0;
        int level = strongestLevel;
        // The hand every stroke is struck with, in place of the level's own
        // (a tool's noise that both players suffer); the choice knows it.
        std::optional<ShotNoise> hand;
        // Chooses as if the stroke were struck exactly, whatever the hand.
        bool blind = false;
        // Seed the hand's draws: the game's seed and the shot's number in
        // the game, from 0.
        std::uint32_t gameSeed = 0;
        int shotNumber = 0;
        // How the cue will be turned to the chosen heading: from this
        // heading (degrees) in this many calls of rotateCue.
        double cueHeading = 0.0;
        int turnSteps = 1;
    };

    struct Choice {
        // The stroke chosen, and the stroke as the hand strikes it.
        Stroke aimed;
        Stroke shot;
        // What `shot` does, played once more exactly as struck.
        ShotOutcome expected;
        int simulations = 0;
        // The search was cancelled; nothing else in the choice holds.
        bool cancelled = false;
    };

    explicit ComputerPlayer(const Settings& settings);

    // The shot for `game`'s player to shoot; the game must be at rest and
    // not over. Stops between two simulations once `cancel` is set.
    Choice choose(const Game& game, const std::atomic<bool>* cancel = nullptr) const;

    // The hand the strokes are struck with.
    ShotNoise hand() const;

    // Candidate shots and their scores, by index; inside the search only.
    struct Scored;

private:
    // The choice of a perfect hand: the best candidate, the best few that
    // keep the turn searched one shot deeper when the level does.
    Stroke exactChoice(const Game& game, const ComputerLevel& row, const std::atomic<bool>* cancel,
                       Choice& choice) const;
    // The choice knowing the hand `assumed`.
    Stroke sampledChoice(const Game& game, const ComputerLevel& row, const ShotNoise& assumed,
                         const std::atomic<bool>* cancel, Choice& choice) const;
    // Among the best few shots of `first` that keep the turn, the one whose
    // best next shot scores highest; answers its index in `first`.
    std::size_t searchDeeper(const Game& game, const Scored& first, const std::atomic<bool>* cancel,
                             Choice& choice) const;
    // What keeping the turn after `shot` is worth one shot on: the best
    // expectation of the next shot on the table `shot` leaves, struck with
    // `assumed`; 0 when the shot as aimed does not keep the turn.
    double nextShotValue(const Game& game, const Stroke& shot, const ShotNoise& assumed,
                         const std::atomic<bool>* cancel, Choice& choice) const;

    Settings settings;
};
