/*
 * Folds a finished list of match records into one set of figures in two passes. The first loop
 * adds up counts and per-player sums and joins each player's decision times into one list; the
 * second turns those into shares, medians and rates. The times stay in memory until the end,
 * because an exact median needs them all.
 */
#include "tools/play/matchsummary.h"

#include <algorithm>
#include <numeric>

namespace {

// Takes its values as a copy, so sorting leaves the caller's list in order. An even count averages
// the middle two: 1, 2, 4, 10 gives (2 + 4) / 2 = 3.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double share(double part, double whole)
{
    return whole > 0.0 ? part / whole : 0.0;
}

} // namespace

MatchSummary MatchSummary::of(const std::vector<MatchRecord>& records)
{
    MatchSummary summary;
    summary.games = int(records.size());
    double shots = 0.0;
    int breakAndRuns = 0;
    std::array<double, 2> shotsBy{};
    std::array<double, 2> keptBy{};
    std::array<std::vector<double>, 2> seconds;
    std::array<double, 2> simulations{};
    for (const MatchRecord& record : records) {
        shots += double(record.shots.size());
        summary.unfinished += record.finished ? 0 : 1;
        summary.unforeseen += record.foreseen ? 0 : 1;
        breakAndRuns += record.breakAndRun ? 1 : 0;
        summary.breakAndRuns[0] += record.breakAndRun ? 1 : 0;
        // A winner of 0 counts as a win for neither player.
        if (record.winner > 0) {
            ++summary.wins[std::size_t(record.winner - 1)];
        }
        for (std::size_t p = 0; p < 2; ++p) {
            shotsBy[p] += record.shotsBy[p];
            keptBy[p] += record.keptBy[p];
            summary.runOuts[p] += record.runOuts[p];
            summary.visits[p] += record.visits[p];
            seconds[p].insert(seconds[p].end(), record.decisionSeconds[p].begin(),
                              record.decisionSeconds[p].end());
            simulations[p] += std::accumulate(record.decisionSimulations[p].begin(),
                                              record.decisionSimulations[p].end(), 0.0);
        }
    }
    summary.meanShots = share(shots, summary.games);
    summary.breakAndRunShare = share(breakAndRuns, summary.games);
    for (std::size_t p = 0; p < 2; ++p) {
        // Pooled over all games, not averaged per game: 1 of 2 kept, then 8 of 8, gives 9 / 10 =
        // 0.9 and not 0.75.
        summary.keptShare[p] = share(keptBy[p], shotsBy[p]);
        summary.shotsPerVisit[p] = share(shotsBy[p], summary.visits[p]);
        summary.decisionMedian[p] = median(seconds[p]);
        summary.decisionMaximum[p] =
            seconds[p].empty() ? 0.0 : *std::max_element(seconds[p].begin(), seconds[p].end());
        summary.simulationsPerDecision[p] = share(simulations[p], double(seconds[p].size()));
        summary.simulationsPerSecond[p] =
            share(simulations[p], std::accumulate(seconds[p].begin(), seconds[p].end(), 0.0));
    }
    return summary;
}
