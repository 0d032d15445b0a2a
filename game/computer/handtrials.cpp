#include "game/computer/handtrials.h"

#include "game/computer/positionvalue.h"
#include "game/computer/shotoutcome.h"
#include "game/computer/trialrun.h"
#include "game/computer/trialtable.h"

namespace {

// Sample values. A kept turn is worth keepBase and up to keepPosition more
// for the ease of the next pot; a passed turn passBase less up to
// passPosition for the ease left to the opponent; a dropped white costs
// scratchCost more. Without position play the two turns are worth their
// middles.
constexpr double winValue = 1.0;
constexpr double keepBase = 0.6;
constexpr double keepPosition = 0.3;
constexpr double passBase = 0.3;
constexpr double passPosition = 0.25;
constexpr double scratchCost = 0.1;

} // namespace

double HandTrials::valueOf(const ShotOutcome& outcome, const Game& after, bool positionPlay)
{
    switch (outcome.result) {
    case ShotOutcome::Result::Wins:
        return winValue;
    case ShotOutcome::Result::KeepsTurn:
        return keepBase + keepPosition * (positionPlay ? PositionValue::of(after) : 0.5);
    case ShotOutcome::Result::PassesTurn: {
        const double left =
            passBase - passPosition * (positionPlay ? PositionValue::of(after) : 0.5);
        return outcome.whiteDropped ? left - scratchCost : left;
    }
    default:
        return 0.0;
    }
}

bool HandTrials::expect(const Game& table, const std::vector<Stroke>& shots, const Setup& setup,
                        const std::atomic<bool>* cancel, std::vector<Expectation>& expected)
{
    const int samples = setup.samples;
    const std::size_t trials = shots.size() * std::size_t(samples);
    std::vector<double> values(trials, 0.0);
    std::vector<ShotOutcome::Result> results(trials, ShotOutcome::Result::Loses);
    const bool done =
        TrialRun::forEach(int(trials), setup.threads, cancel, [&](int index, TrialTable& trial) {
            const std::size_t i = std::size_t(index);
            const std::size_t shot = i / std::size_t(samples);
            const auto draw = std::uint32_t(1 + i % std::size_t(samples));
            const Stroke struck =
                setup.hand.struck(shots[shot], setup.gameSeed, setup.shotNumber, draw);
            const ShotOutcome outcome =
                trial.play(table, setup.fromHeading, setup.turnSteps, struck);
            values[i] = valueOf(outcome, trial.game(), setup.positionPlay);
            results[i] = outcome.result;
        });
    if (!done) {
        return false;
    }
    expected.assign(shots.size(), Expectation());
    for (std::size_t i = 0; i < trials; ++i) {
        Expectation& e = expected[i / std::size_t(samples)];
        e.value += values[i] / samples;
        e.keepShare += results[i] == ShotOutcome::Result::KeepsTurn ? 1.0 / samples : 0.0;
        e.winShare += results[i] == ShotOutcome::Result::Wins ? 1.0 / samples : 0.0;
    }
    return true;
}
