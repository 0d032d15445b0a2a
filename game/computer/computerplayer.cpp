#include "game/computer/computerplayer.h"

#include "game/computer/candidateshots.h"
#include "game/computer/positionvalue.h"
#include "game/computer/trialrun.h"
#include "game/computer/trialtable.h"
#include "game/game.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// How many of the shots that keep the turn are searched one shot deeper.
constexpr std::size_t deeperCount = 4;
// The widest error of the level just below the strongest: heading
// (degrees) and strength. Each level further down doubles it, since a
// shot's foreseen outcome can hang on a hundredth of a degree.
constexpr double headingErrorBelowStrongest = 0.01;
constexpr double strengthErrorBelowStrongest = 0.25;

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

} // namespace

struct ComputerPlayer::Scored {
    std::vector<Stroke> shots;
    std::vector<Score> scores;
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

// A uniform value in [-1, 1) from the generator's raw output, the same on
// every standard library.
double symmetricUnit(std::mt19937& generator)
{
    return double(generator()) / 2147483648.0 - 1.0;
}

} // namespace

ComputerPlayer::ComputerPlayer(const Settings& settings) : settings(settings) {}

ComputerPlayer::Choice ComputerPlayer::choose(const Game& game,
                                              const std::atomic<bool>* cancel) const
{
    Choice choice;
    Scored first;
    first.shots = CandidateShots::full(game);
    if (!scoreAll(game, settings.cueHeading, settings.turnSteps, settings.threads, cancel, first)) {
        choice.cancelled = true;
        return choice;
    }
    choice.simulations = int(first.shots.size());
    std::size_t chosen = firstBest(first.scores);
    if (first.scores[chosen].rank == keepRank) {
        chosen = searchDeeper(game, first, cancel, choice);
        if (choice.cancelled) {
            return choice;
        }
    }
    choice.shot = withError(first.shots[chosen]);
    TrialTable trial;
    choice.expected = trial.play(game, settings.cueHeading, settings.turnSteps, choice.shot);
    ++choice.simulations;
    return choice;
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

Stroke ComputerPlayer::withError(const Stroke& shot) const
{
    const int below = strongestLevel - std::clamp(settings.level, weakestLevel, strongestLevel);
    if (below == 0) {
        return shot;
    }
    std::mt19937 generator(settings.errorSeed);
    Stroke missed = shot;
    const double widening = std::ldexp(1.0, below - 1);
    missed.heading = Stroke::roundedHeading(shot.heading + symmetricUnit(generator) * widening *
                                                               headingErrorBelowStrongest);
    const long strength = std::lround(shot.strength + symmetricUnit(generator) * widening *
                                                          strengthErrorBelowStrongest);
    missed.strength =
        int(std::clamp(strength, long(Game::weakestStrength), long(Game::strongestStrength)));
    return missed;
}
