// Two networked games in one process over TLS on the loopback address:
// the bytes a shot sends (aim, strength, stroke, hash) and the time from an
// operation on one side to the same operation applied on the other.

#include "game/game.h"
#include "game/gameview.h"
#include "network/networkgame.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// A player's drag while aiming: this many turns of the cue, one per mouse
// event, as a 0.7 s drag gives at 50 events a second.
constexpr int turnsPerAim = 35;

// Both games, joined and agreeing, each shot run to rest at once.
struct Pair {
    Pair() : hostGame(GameSetup::noFile), joinerGame(GameSetup::noFile)
    {
        hostGame.glWidget = &hostView;
        joinerGame.glWidget = &joinerView;
        NetworkGame::Options options;
        options.address = QHostAddress::LocalHost;
        options.port = 0;
        options.finishShotsAtOnce = true;
        NetworkGame::Hooks hostHooks;
        hostHooks.applied = [this](const Operation& operation) { applied(operation, 1); };
        hostHooks.shotStarting = [this](int) { ++strokesStarted[1]; };
        host.reset(
            NetworkGame::host(hostGame, std::string(), options, std::move(hostHooks), nullptr));
        options.port = host->port();
        NetworkGame::Hooks joinerHooks;
        joinerHooks.applied = [this](const Operation& operation) { applied(operation, 2); };
        joinerHooks.shotStarting = [this](int) { ++strokesStarted[2]; };
        joiner.reset(NetworkGame::join(joinerGame, QStringLiteral("127.0.0.1"), host->code(),
                                       options, std::move(joinerHooks), nullptr));
        spinUntil([this] { return host->mayPlay() || joiner->mayPlay(); });
    }

    // Runs the event loop until `done`, at most 10 s; false on time-out.
    static bool spinUntil(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return done();
    }

    void applied(const Operation& operation, int side)
    {
        lastApplied = operation.kind;
        appliedOn = side;
        ++appliedCount;
    }

    NetworkGame& shooter() { return host->mayPlay() ? *host : *joiner; }
    bool ready() { return host->mayPlay() || joiner->mayPlay(); }

    GameView hostView;
    GameView joinerView;
    Game hostGame;
    Game joinerGame;
    std::unique_ptr<NetworkGame> host;
    std::unique_ptr<NetworkGame> joiner;
    Operation::Kind lastApplied = Operation::Kind::Shot;
    int appliedOn = 0;
    long long appliedCount = 0;
    // Strokes that began on each side (1 the host, 2 the joiner).
    long long strokesStarted[3] = {0, 0, 0};
};

// One shot's bytes as the shooter writes them (frames, before TLS): the
// aim's turns, the strength, the stroke and the hash.
void bytesPerShot(benchmark::State& state)
{
    Pair pair;
    double total = 0.0;
    double shots = 0.0;
    int shot = 0;
    for (auto _ : state) {
        if (!pair.spinUntil([&pair] { return pair.ready() || pair.hostGame.isOver(); }) ||
            pair.hostGame.isOver()) {
            state.SkipWithError("the game ended or stopped");
            return;
        }
        NetworkGame& shooter = pair.shooter();
        const std::uint64_t before = shooter.bytesSent();
        for (int turn = 0; turn < turnsPerAim; ++turn) {
            shooter.turn(0.002f * float(shot % 7 + 1));
            // The mouse's events come 20 ms apart.
            QElapsedTimer gap;
            gap.start();
            pair.spinUntil([&gap] { return gap.elapsed() >= 20; });
        }
        shooter.releaseStrength(15 + shot % 20);
        shooter.shoot();
        pair.spinUntil([&pair] { return pair.ready() || pair.hostGame.isOver(); });
        total += double(shooter.bytesSent() - before);
        shots += 1.0;
        ++shot;
    }
    state.counters["bytes_per_shot"] = total / shots;
    state.counters["turns_per_shot"] = turnsPerAim;
}
BENCHMARK(bytesPerShot)->Unit(benchmark::kMillisecond);

// From a turn of the cue on the shooter's side to the same turn applied on
// the other, or from a stroke to the same stroke starting there (before its
// balls run), with the event loops of both spinning.
// A turn is measured after an idle 40 ms, so that it is not merged into the
// next message (merging delays a turn by up to 34 ms).
void operationLatency(benchmark::State& state)
{
    const bool stroke = state.range(0) == 1;
    Pair pair;
    int shot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!pair.spinUntil([&pair] { return pair.ready() || pair.hostGame.isOver(); }) ||
            pair.hostGame.isOver()) {
            state.SkipWithError("the game ended or stopped");
            return;
        }
        QElapsedTimer idle;
        idle.start();
        pair.spinUntil([&idle] { return idle.elapsed() >= 40; });
        NetworkGame& shooter = pair.shooter();
        const long long before = pair.appliedCount;
        if (stroke) {
            shooter.releaseStrength(15 + shot % 20);
            pair.spinUntil([&] { return pair.appliedCount > before; });
            idle.restart();
            pair.spinUntil([&idle] { return idle.elapsed() >= 40; });
        }
        const long long ready = pair.appliedCount;
        const int other = &shooter == pair.host.get() ? 2 : 1;
        const long long started = pair.strokesStarted[other];
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (stroke) {
            shooter.shoot();
        } else {
            shooter.turn(0.01f);
        }
        const auto arrived = [&] {
            return stroke ? pair.strokesStarted[other] > started : pair.appliedCount > ready;
        };
        if (!pair.spinUntil(arrived)) {
            state.SkipWithError("the operation never arrived");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        ++shot;
    }
}
BENCHMARK(operationLatency)
    ->ArgName("stroke")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
