#pragma once

#include "game/stroke.h"

#include <cstdint>

// A player's hand: how far a stroke as struck strays from the stroke as
// aimed. The heading gets a Gaussian error of `headingSigma` degrees; the
// white ball's speed (the stroke length its strength gives) is multiplied
// by 1 plus a Gaussian error of `speedSigma`, then rounded to the nearest
// strength a stroke can be given, the finest the game's stroke takes.
//
// Every draw comes from a generator seeded by the game's seed, the shot's
// number and the draw's index within that shot (the stroke itself, or one
// of a search's samples), so the same game replays the same misses on
// every build, on any number of threads.
struct ShotNoise {
    // The draw of the stroke that is really struck; samples are numbered
    // from 1 and never meet it.
    static constexpr std::uint32_t strokeDraw = 0;

    double headingSigma = 0.0;
    double speedSigma = 0.0;

    // No error at all: the stroke is struck as aimed.
    bool isExact() const { return headingSigma == 0.0 && speedSigma == 0.0; }

    // `aimed` as this hand strikes it in draw `draw` of shot `shotNumber`
    // of the game seeded `gameSeed`.
    Stroke struck(const Stroke& aimed, std::uint32_t gameSeed, int shotNumber,
                  std::uint32_t draw) const;

    // Two standard normal values of the generator for that draw: the
    // heading's and the speed's error before scaling.
    struct Errors {
        double heading = 0.0;
        double speed = 0.0;
    };
    static Errors errorsOf(std::uint32_t gameSeed, int shotNumber, std::uint32_t draw);
};
