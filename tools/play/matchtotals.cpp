/*
 * Accumulates games one at a time and works out their figures on request. add() folds a record
 * into counters, sums and a duration histogram per player, and summary() only reads these, so it
 * may be called between games and adding may go on afterwards.
 */
#include "tools/play/matchtotals.h"

#include <numeric>

namespace {

// A whole of 0 gives 0 instead of a division by zero, as when no game has been added.
double share(double part, double whole)
{
    return whole > 0.0 ? part / whole : 0.0;
}

} // namespace

void MatchTotals::add(const MatchRecord& record)
{
    ++games;
    shots += double(record.shots.size());
    unfinished += record.finished ? 0 : 1;
    unforeseen += record.foreseen ? 0 : 1;
    breakAndRuns += record.breakAndRun ? 1 : 0;
    if (record.winner > 0) {
        ++wins[std::size_t(record.winner - 1)];
    }
    for (std::size_t p = 0; p < 2; ++p) {
        shotsBy[p] += record.shotsBy[p];
        keptBy[p] += record.keptBy[p];
        for (double seconds : record.decisionSeconds[p]) {
            decisionSeconds[p].add(seconds);
        }
        simulations[p] += std::accumulate(record.decisionSimulations[p].begin(),
                                          record.decisionSimulations[p].end(), 0.0);
    }
}

MatchSummary MatchTotals::summary() const
{
    MatchSummary summary;
    summary.games = games;
    summary.wins = wins;
    summary.unfinished = unfinished;
    summary.unforeseen = unforeseen;
    summary.meanShots = share(shots, games);
    summary.breakAndRunShare = share(breakAndRuns, games);
    for (std::size_t p = 0; p < 2; ++p) {
        const DurationHistogram& seconds = decisionSeconds[p];
        summary.keptShare[p] = share(keptBy[p], shotsBy[p]);
        summary.decisionMedian[p] = seconds.median();
        summary.decisionMaximum[p] = seconds.maximum();
        // With 300 simulations in 4 decisions that took 2 seconds in all, this is 75 per decision
        // and the next figure 150 per second.
        summary.simulationsPerDecision[p] = share(simulations[p], double(seconds.count()));
        summary.simulationsPerSecond[p] = share(simulations[p], seconds.total());
    }
    return summary;
}
