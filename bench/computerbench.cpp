// What one decision of the computer player costs: every candidate shot
// played to rest on a copy of the table, and the best few searched one shot
// deeper.

#include "game/computer/computerplayer.h"
#include "game/game.h"
#include "game/stroke.h"
#include "tools/play/shotrunner.h"
#include "tools/play/tablesession.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr unsigned rackSeed = 1;

// range(0): 0 the break of the default rack, 1 Player 2's answer after a
// break at the slider's start strength (nothing dropped, the rack spread);
// range(1): threads, 0 for every core (4: the figure pinned to four cores).
void choose(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    ShotRunner runner(session);
    if (state.range(0) == 1) {
        runner.play(Stroke(0.0, 76));
    }
    ComputerPlayer::Settings settings;
    settings.threads = static_cast<int>(state.range(1));
    settings.cueHeading = runner.cueHeading();
    const ComputerPlayer player(settings);
    int simulations = 0;
    for (auto _ : state) {
        const ComputerPlayer::Choice choice = player.choose(session.game());
        simulations = choice.simulations;
        benchmark::DoNotOptimize(choice);
    }
    state.counters["simulations"] = simulations;
    state.counters["per_simulation"] =
        benchmark::Counter(double(simulations) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(choose)
    ->Args({0, 1})
    ->Args({0, 4})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({1, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
