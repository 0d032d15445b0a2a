#include "game/computer/computerplayer.h"

#include "game/computer/candidateshots.h"
#include "game/computer/easiestpot.h"
#include "game/computer/handtrials.h"
#include "game/computer/positionvalue.h"
#include "game/computer/trialrun.h"
#include "game/computer/trialtable.h"
#include "game/game.h"

#include <algorithm>
#include <cmath>

namespace {

// How many of the shots that keep the turn are searched one shot deeper.
constexpr std::size_t deeperCount = 4;

// A level with an unsteady hand plays this many of its best candidates
// again, each this many times; at most this many of them lie within this
// many degrees of each other, so that the few pots of a table are not all
// crowded out by one pot's variants.
constexpr std::size_t sampledCount = 30;
constexpr int samplesPerShot = 16;
constexpr std::size_t sameHeadingCount = 3;
constexpr double sameHeadingDegrees = 1.0;
// One shot deeper: this many of the best sampled shots look at their next
// shot, which plays this many candidates this many times each; what that
// next shot is worth adds this share of it to the shot, for the share of
// samples that kept the turn.
constexpr std::size_t sampledDeeperCount = 4;
constexpr std::size_t nextSampledCount = 8;
constexpr int nextSamplesPerShot = 8;
constexpr double nextShotWeight = 0.3;

// A shot's worth: a win beats everything, a shot that keeps the turn beats
// any that passes it, and a loss (or a shot that never ends) comes last.
// Within a rank the value orders: the position left (keeps the turn) or
// minus the opponent's (passes it).
struct Score {
    int rank = 0;
    double value = 0.0;

    bool beats(const Score& other) const
    {
        return rank != other.rank ? rank > other.rank : value > other.value;
    }
};

constexpr int winRank = 3;
constexpr int keepRank = 2;
constexpr int passRank = 1;

Score scoreOf(const ShotOutcome& outcome, const Game& after)
{
    switch (outcome.result) {
    case ShotOutcome::Result::Wins:
        return {winRank, 0.0};
    case ShotOutcome::Result::KeepsTurn:
        return {keepRank, PositionValue::of(after)};
    case ShotOutcome::Result::PassesTurn:
        return {passRank, -PositionValue::of(after)};
    default:
        return {};
    }
}

// The first best of `scores` by index; ties go to the earlier one.
std::size_t firstBest(const std::vector<Score>& scores)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < scores.size(); ++i) {
        if (scores[i].beats(scores[best])) {
            best = i;
        }
    }
    return best;
}

double headingGap(double a, double b)
{
    const double gap = std::fabs(a - b);
    return std::min(gap, 360.0 - gap);
}

} // namespace

struct ComputerPlayer::Scored {
    std::vector<Stroke> shots;
    std::vector<Score> scores;

    // The indices of the best `count` shots, best first and ties by index,
    // at most sameHeadingCount of them within sameHeadingDegrees of any one.
    std::vector<std::size_t> bestDistinct(std::size_t count) const
    {
        std::vector<std::size_t> order(shots.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return scores[a].beats(scores[b]);
        });
        std::vector<std::size_t> chosen;
        for (std::size_t i : order) {
            if (chosen.size() == count) {
                break;
            }
            const auto near = std::count_if(chosen.begin(), chosen.end(), [&](std::size_t c) {
                return headingGap(shots[c].heading, shots[i].heading) < sameHeadingDegrees;
            });
            if (std::size_t(near) < sameHeadingCount) {
                chosen.push_back(i);
            }
        }
        return chosen;
    }
};

namespace {

// Plays every shot on a copy of `table` and scores it.
bool scoreAll(const Game& table, double fromHeading, int turnSteps, int threads,
              const std::atomic<bool>* cancel, ComputerPlayer::Scored& scored)
{
    scored.scores.assign(scored.shots.size(), Score());
    return TrialRun::forEach(
        int(scored.shots.size()), threads, cancel, [&](int index, TrialTable& trial) {
            const std::size_t i = std::size_t(index);
            const ShotOutcome outcome = trial.play(table, fromHeading, turnSteps, scored.shots[i]);
            scored.scores[i] = scoreOf(outcome, trial.game());
        });
}

// The first best of `values` by index.
std::size_t firstLargest(const std::vector<double>& values)
{
    return std::size_t(std::max_element(values.begin(), values.end()) - values.begin());
}

} // namespace

ComputerPlayer::ComputerPlayer(const Settings& settings) : settings(settings) {}

ShotNoise ComputerPlayer::hand() const
{
    return settings.hand.value_or(ComputerLevel::of(settings.level).hand);
}

ComputerPlayer::Choice ComputerPlayer::choose(const Game& game,
                                              const std::atomic<bool>* cancel) const
{
    Choice choice;
    const ComputerLevel& row = ComputerLevel::of(settings.level);
    const ShotNoise striking = hand();
    const ShotNoise assumed = settings.blind ? ShotNoise() : striking;
    if (row.choosing == ComputerLevel::Choosing::EasiestPot) {
        choice.aimed = EasiestPot::of(game, settings.cueHeading);
    } else if (assumed.isExact()) {
        choice.aimed = exactChoice(game, row, cancel, choice);
    } else {
        choice.aimed = sampledChoice(game, row, assumed, cancel, choice);
    }
    if (choice.cancelled) {
        return choice;
    }
    choice.shot = striking.struck(choice.aimed, settings.gameSeed, settings.shotNumber,
                                  ShotNoise::strokeDraw);
    TrialTable trial;
    choice.expected = trial.play(game, settings.cueHeading, settings.turnSteps, choice.shot);
    ++choice.simulations;
    return choice;
}

Stroke ComputerPlayer::exactChoice(const Game& game, const ComputerLevel& row,
                                   const std::atomic<bool>* cancel, Choice& choice) const
{
    Scored first;
    first.shots = row.choosing == ComputerLevel::Choosing::PotsOnly ? CandidateShots::potsOnly(game)
                                                                    : CandidateShots::full(game);
    if (first.shots.empty()) {
        return EasiestPot::of(game, settings.cueHeading);
    }
    if (!scoreAll(game, settings.cueHeading, settings.turnSteps, settings.threads, cancel, first)) {
        choice.cancelled = true;
        return {};
    }
    choice.simulations = int(first.shots.size());
    std::size_t chosen = firstBest(first.scores);
    if (row.choosing == ComputerLevel::Choosing::Deeper && first.scores[chosen].rank == keepRank) {
        chosen = searchDeeper(game, first, cancel, choice);
    }
    return first.shots[chosen];
}

Stroke ComputerPlayer::sampledChoice(const Game& game, const ComputerLevel& row,
                                     const ShotNoise& assumed, const std::atomic<bool>* cancel,
                                     Choice& choice) const
{
    using C = ComputerLevel::Choosing;
    Scored first;
    first.shots =
        row.choosing == C::PotsOnly ? CandidateShots::potsOnly(game) : CandidateShots::full(game);
    if (first.shots.empty()) {
        return EasiestPot::of(game, settings.cueHeading);
    }
    if (!scoreAll(game, settings.cueHeading, settings.turnSteps, settings.threads, cancel, first)) {
        choice.cancelled = true;
        return {};
    }
    choice.simulations = int(first.shots.size());

    const std::vector<std::size_t> best = first.bestDistinct(sampledCount);
    std::vector<Stroke> sampled;
    for (std::size_t i : best) {
        sampled.push_back(first.shots[i]);
    }
    HandTrials::Setup setup;
    setup.hand = assumed;
    setup.gameSeed = settings.gameSeed;
    setup.shotNumber = settings.shotNumber;
    setup.samples = samplesPerShot;
    setup.positionPlay = row.choosing != C::PotsOnly;
    setup.fromHeading = settings.cueHeading;
    setup.turnSteps = settings.turnSteps;
    setup.threads = settings.threads;
    std::vector<HandTrials::Expectation> expected;
    if (!HandTrials::expect(game, sampled, setup, cancel, expected)) {
        choice.cancelled = true;
        return {};
    }
    choice.simulations += int(sampled.size()) * samplesPerShot;

    std::vector<double> values;
    for (const HandTrials::Expectation& e : expected) {
        values.push_back(e.value);
    }
    if (row.choosing == C::Deeper) {
        std::vector<std::size_t> order(values.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&values](std::size_t a, std::size_t b) { return values[a] > values[b]; });
        order.resize(std::min(order.size(), sampledDeeperCount));
        std::vector<double> deeper = values;
        for (std::size_t i : order) {
            const double next = nextShotValue(game, sampled[i], assumed, cancel, choice);
            if (choice.cancelled) {
                return {};
            }
            deeper[i] += nextShotWeight * expected[i].keepShare * next;
        }
        values = deeper;
    }
    return sampled[firstLargest(values)];
}

double ComputerPlayer::nextShotValue(const Game& game, const Stroke& shot, const ShotNoise& assumed,
                                     const std::atomic<bool>* cancel, Choice& choice) const
{
    TrialTable trial;
    const ShotOutcome outcome = trial.play(game, settings.cueHeading, settings.turnSteps, shot);
    ++choice.simulations;
    if (outcome.result != ShotOutcome::Result::KeepsTurn) {
        return 0.0;
    }
    Game after(Game::Scratch{});
    after.copyTableFrom(trial.game());
    Scored next;
    next.shots = CandidateShots::pots(after);
    if (next.shots.empty()) {
        return 0.0;
    }
    // The next shot turns the cue from this shot's heading in one step, as
    // the table tool turns it.
    if (!scoreAll(after, shot.heading, 1, settings.threads, cancel, next)) {
        choice.cancelled = true;
        return 0.0;
    }
    std::vector<Stroke> sampled;
    for (std::size_t i : next.bestDistinct(nextSampledCount)) {
        sampled.push_back(next.shots[i]);
    }
    HandTrials::Setup setup;
    setup.hand = assumed;
    setup.gameSeed = settings.gameSeed;
    setup.shotNumber = settings.shotNumber + 1;
    setup.samples = nextSamplesPerShot;
    setup.fromHeading = shot.heading;
    setup.threads = settings.threads;
    std::vector<HandTrials::Expectation> expected;
    if (!HandTrials::expect(after, sampled, setup, cancel, expected)) {
        choice.cancelled = true;
        return 0.0;
    }
    choice.simulations += int(next.shots.size() + sampled.size() * nextSamplesPerShot);
    double best = 0.0;
    for (const HandTrials::Expectation& e : expected) {
        best = std::max(best, e.value);
    }
    return best;
}

std::size_t ComputerPlayer::searchDeeper(const Game& game, const Scored& first,
                                         const std::atomic<bool>* cancel, Choice& choice) const
{
    std::vector<std::size_t> keepers;
    for (std::size_t i = 0; i < first.scores.size(); ++i) {
        if (first.scores[i].rank == keepRank) {
            keepers.push_back(i);
        }
    }
    std::stable_sort(keepers.begin(), keepers.end(), [&first](std::size_t a, std::size_t b) {
        return first.scores[a].value > first.scores[b].value;
    });
    keepers.resize(std::min(keepers.size(), deeperCount));

    std::vector<Score> deeper;
    TrialTable trial;
    Game after(Game::Scratch{});
    for (std::size_t keeper : keepers) {
        if (cancel && cancel->load()) {
            choice.cancelled = true;
            return 0;
        }
        trial.play(game, settings.cueHeading, settings.turnSteps, first.shots[keeper]);
        after.copyTableFrom(trial.game());
        Scored next;
        next.shots = CandidateShots::pots(after);
        // The next shot turns the cue from this shot's heading in one step,
        // as the table tool turns it.
        if (!scoreAll(after, first.shots[keeper].heading, 1, settings.threads, cancel, next)) {
            choice.cancelled = true;
            return 0;
        }
        choice.simulations += 1 + int(next.shots.size());
        deeper.push_back(next.shots.empty() ? Score{passRank, 0.0}
                                            : next.scores[firstBest(next.scores)]);
    }
    return keepers[firstBest(deeper)];
}
