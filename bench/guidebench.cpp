// What the aiming guide costs at every repaint while it is shown: the
// prediction of the next shot's first contact on a copy of the table.

#include "game/aimprediction.h"
#include "game/game.h"
#include "game/wholeshot.h"
#include "geometry/angles.h"
#include "tools/play/tablesession.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

namespace {

constexpr unsigned rackSeed = 1;

// The default rack, the cue turned to `heading` degrees and set to
// `strength`; range(0) is the strength, range(1) the heading.
void predictFirstContact(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    game.rotateCue(static_cast<float>(double(state.range(1)) * angles::radiansPerDegree));
    game.setStrength(static_cast<int>(state.range(0)));
    AimPrediction prediction;
    for (auto _ : state) {
        prediction = AimPrediction::of(game);
        benchmark::DoNotOptimize(prediction);
    }
    state.counters["contact"] = prediction.contact == AimPrediction::Contact::None ? 0.0 : 1.0;
}
// Strength 76 (the slider's start) along +x into the rack; strength 1
// towards the near cushion, which the white ball never reaches: it rolls
// until it rests, the longest prediction.
BENCHMARK(predictFirstContact)
    ->Args({76, 0})
    ->Args({1, 180})
    ->Args({30, 90})
    ->Unit(benchmark::kMicrosecond);

// The whole shot (every ball's way to rest) for the same strokes: what the
// third form of the guide costs at every repaint, before any drawing.
void predictWholeShot(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    game.rotateCue(static_cast<float>(double(state.range(1)) * angles::radiansPerDegree));
    game.setStrength(static_cast<int>(state.range(0)));
    WholeShot shot;
    for (auto _ : state) {
        shot = WholeShot::of(game);
        benchmark::DoNotOptimize(shot);
    }
    state.counters["paths"] = double(shot.paths.size());
}
BENCHMARK(predictWholeShot)
    ->Args({76, 0})
    ->Args({1, 180})
    ->Args({30, 90})
    ->Unit(benchmark::kMicrosecond);

} // namespace
