// What a shot costs: a whole break, one animation tick, the finished shot of
// the right button, one collision search and one sub-step as the number of
// balls grows.

#include "bench/benchtable.h"
#include "bench/contactcounter.h"
#include "bench/gamesnapshot.h"
#include "game/game.h"
#include "game/observerscope.h"
#include "geometry/angles.h"
#include "tools/play/tablesession.h"
#include "view/sound/tablesounds.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Every benchmark lays the default rack with the same jitter.
constexpr unsigned rackSeed = 1;
// Ticks of the break already made when one tick is measured: the rack has
// just been hit and is spreading.
constexpr int ticksIntoBreak = 40;
// Sub-steps made on a generated table before one is measured, so that
// contacts are under way.
constexpr int subStepsIntoGrid = 20;
// Sub-steps measured in a row from there, to average over quiet sub-steps
// and busy ones.
constexpr int subStepsMeasured = 50;
// Positions of games under way that the mid-game shots start from, and the
// shots played into a game before its positions are kept.
constexpr int midGamePositions = 64;
constexpr int shotsBeforeMidGame = 3;
// Shots played on a large table after its break.
constexpr int shotsOnSpreadTable = 12;

// Puts the game back to `snapshot` outside the measured time.
void restoreUntimed(benchmark::State& state, const GameSnapshot& snapshot, Game& game)
{
    state.PauseTiming();
    snapshot.restore(game);
    state.ResumeTiming();
}

// Contacts resolved per measured call.
void countContacts(benchmark::State& state, const ContactCounter& counter)
{
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(counter.contacts),
                                                    benchmark::Counter::kAvgIterations);
}

void breakToRest(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    const GameSnapshot laid(game);
    long long ticks = 0;
    for (auto _ : state) {
        restoreUntimed(state, laid, game);
        BenchTable::strikeBreak(game);
        while (game.ballsMoving) {
            game.timerStep();
            ++ticks;
        }
        benchmark::DoNotOptimize(game.balls.data());
    }
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(breakToRest)->Unit(benchmark::kMillisecond);

// The same break heard by the window's sound listener, its sounds taken at
// every tick as the window takes them: against breakToRest, what the
// contacts' impacts and the sound events cost the simulation.
void breakToRestHeard(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    TableSounds sounds;
    const ObserverScope listening(game, sounds);
    const GameSnapshot laid(game);
    long long heard = 0;
    for (auto _ : state) {
        restoreUntimed(state, laid, game);
        BenchTable::strikeBreak(game);
        while (game.ballsMoving) {
            game.timerStep();
            heard += static_cast<long long>(sounds.takeDue().size());
        }
        heard += static_cast<long long>(sounds.takeDue().size());
        benchmark::DoNotOptimize(game.balls.data());
    }
    state.counters["sounds"] =
        benchmark::Counter(static_cast<double>(heard), benchmark::Counter::kAvgIterations);
}
BENCHMARK(breakToRestHeard)->Unit(benchmark::kMillisecond);

// A shot in a direction (degrees) and at a strength (1 to 100) of its own
// from a fixed sequence, played to rest.
void playRandomShot(Game& game, std::minstd_rand& sequence)
{
    constexpr float degree = angles::singlePi / 180.0f;
    game.rotateCue(static_cast<float>(sequence() % 360u) * degree);
    game.setStrength(1 + static_cast<int>(sequence() % 100u));
    game.shoot();
    while (game.ballsMoving) {
        game.timerStep();
    }
}

// Shots to rest from positions of games under way (the rack broken and a
// few shots played), the work of a computer player trying shots; every
// shot has a direction and strength of its own. `shots_per_second` on one
// core.
void shotFromMidGame(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    std::minstd_rand sequence(rackSeed);
    std::vector<GameSnapshot> positions;
    int shotsIntoGame = 0;
    while (positions.size() < static_cast<std::size_t>(midGamePositions)) {
        if (game.isOver()) {
            session.restart();
            shotsIntoGame = 0;
        }
        if (shotsIntoGame >= shotsBeforeMidGame) {
            positions.emplace_back(game);
        }
        playRandomShot(game, sequence);
        ++shotsIntoGame;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        restoreUntimed(state, positions[next], game);
        next = (next + 1) % positions.size();
        playRandomShot(game, sequence);
        benchmark::DoNotOptimize(game.balls.data());
    }
    state.counters["shots_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(shotFromMidGame)->Unit(benchmark::kMicrosecond);

void tickMidBreak(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    BenchTable::strikeBreak(game);
    for (int t = 0; t < ticksIntoBreak; ++t) {
        game.timerStep();
    }
    const GameSnapshot running(game);
    for (auto _ : state) {
        restoreUntimed(state, running, game);
        game.timerStep();
        benchmark::DoNotOptimize(game.balls.data());
    }
}
BENCHMARK(tickMidBreak)->Unit(benchmark::kMicrosecond);

void finishRunningBreak(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    const GameSnapshot laid(game);
    for (auto _ : state) {
        state.PauseTiming();
        laid.restore(game);
        BenchTable::strikeBreak(game);
        state.ResumeTiming();
        // The right button during a running shot: the rest of it at once.
        game.shoot();
        benchmark::DoNotOptimize(game.balls.data());
    }
}
BENCHMARK(finishRunningBreak)->Unit(benchmark::kMillisecond);

void resolveSixteenInContact(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    BenchTable::layContactCluster(game);
    const GameSnapshot cluster(game);
    ContactCounter counter;
    const ObserverScope counting(game, counter);
    for (auto _ : state) {
        restoreUntimed(state, cluster, game);
        game.resolveCollisions();
        benchmark::DoNotOptimize(game.balls.data());
    }
    countContacts(state, counter);
}
BENCHMARK(resolveSixteenInContact)->Unit(benchmark::kMicrosecond);

void subStepByBallCount(benchmark::State& state)
{
    TableSession session(std::nullopt, rackSeed);
    Game& game = session.game();
    BenchTable::layRollingGrid(game, static_cast<int>(state.range(0)));
    for (int s = 0; s < subStepsIntoGrid; ++s) {
        game.subStep();
    }
    const GameSnapshot rolling(game);
    ContactCounter counter;
    const ObserverScope counting(game, counter);
    for (auto _ : state) {
        restoreUntimed(state, rolling, game);
        for (int s = 0; s < subStepsMeasured; ++s) {
            game.subStep();
        }
        benchmark::DoNotOptimize(game.balls.data());
    }
    const double subSteps = static_cast<double>(state.iterations()) * subStepsMeasured;
    state.counters["per_substep"] =
        benchmark::Counter(subSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts_per_substep"] = static_cast<double>(counter.contacts) / subSteps;
}
BENCHMARK(subStepByBallCount)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A full-strength break along +x on a table from bench/largetable: the
// white ball and a block of N - 1 small balls at rest, played to rest.
// `per_substep` is the cost of one sub-step of the shot.
void largeTableShot(benchmark::State& state)
{
    const std::string table =
        KESTRUNE_BENCH_TABLES_DIR "/large-" + std::to_string(state.range(0)) + ".cfg";
    TableSession session(table, rackSeed);
    Game& game = session.game();
    const GameSnapshot laid(game);
    long long subSteps = 0;
    for (auto _ : state) {
        restoreUntimed(state, laid, game);
        BenchTable::strikeBreak(game);
        while (game.ballsMoving) {
            game.subStep();
            ++subSteps;
        }
        benchmark::DoNotOptimize(game.balls.data());
    }
    state.counters["substeps"] =
        benchmark::Counter(static_cast<double>(subSteps), benchmark::Counter::kAvgIterations);
    state.counters["per_substep"] = benchmark::Counter(
        static_cast<double>(subSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(largeTableShot)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Shots on a large table spread by its break: the break along +x and then
// shots of their own directions and strengths from a fixed sequence (the
// same in every run), played to rest; a shot that scratches brings the
// white ball back at the rack's size among the small balls. `per_substep`
// is the cost of one sub-step of those shots.
void spreadTableShots(benchmark::State& state)
{
    const std::string table =
        KESTRUNE_BENCH_TABLES_DIR "/large-" + std::to_string(state.range(0)) + ".cfg";
    TableSession session(table, rackSeed);
    Game& game = session.game();
    BenchTable::strikeBreak(game);
    while (game.ballsMoving) {
        game.subStep();
    }
    const GameSnapshot spread(game);
    long long subSteps = 0;
    for (auto _ : state) {
        restoreUntimed(state, spread, game);
        std::minstd_rand sequence(rackSeed);
        for (int shot = 0; shot < shotsOnSpreadTable && !game.isOver(); ++shot) {
            constexpr float degree = 3.14159265f / 180.0f;
            game.rotateCue(static_cast<float>(sequence() % 360u) * degree);
            game.setStrength(1 + static_cast<int>(sequence() % 100u));
            game.shoot();
            while (game.ballsMoving) {
                game.subStep();
                ++subSteps;
            }
        }
        benchmark::DoNotOptimize(game.balls.data());
    }
    state.counters["substeps"] =
        benchmark::Counter(static_cast<double>(subSteps), benchmark::Counter::kAvgIterations);
    state.counters["per_substep"] = benchmark::Counter(
        static_cast<double>(subSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(spreadTableShots)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
