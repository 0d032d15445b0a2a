/*
 * Plays one game between two opponents and books each shot in a MatchRecord. A stroke is played
 * twice: first on the foresight table, then by the runner on the session's game. The foresight
 * gives the outcome that count() books, while the session's game gives the winner and decides
 * whether play goes on.
 */
#include "tools/play/gamematch.h"

#include "game/computer/trialtable.h"
#include "game/statehash.h"
#include "tools/play/opponent.h"
#include "tools/play/shotrunner.h"
#include "tools/play/tablesession.h"

#include <algorithm>
#include <chrono>

namespace {

// Counts one shot into the record; answers whether it kept the visit going
// (kept the turn or won). `winner`: the game's winner once it is over.
bool count(MatchRecord& record, int shooter, const ShotOutcome& outcome, int winner)
{
    const std::size_t player = std::size_t(shooter - 1);
    ++record.shotsBy[player];
    for (int id : outcome.dropped) {
        if (Ball::isWhiteNumber(id)) {
            ++record.scratches[player];
        } else {
            ++record.pots[player];
        }
    }
    // A winning shot has a result of its own, so it lengthens the run but is not counted in
    // keptBy.
    const bool kept = outcome.result == ShotOutcome::Result::KeepsTurn;
    if (kept) {
        ++record.keptBy[player];
    }
    if (outcome.isOver()) {
        record.finished = true;
        record.winner = winner;
        // This shot is already in shotsBy, so a zero for Player 2 means that Player 1 played them
        // all.
        record.breakAndRun = record.winner == 1 && record.shotsBy[1] == 0;
    }
    return kept || outcome.result == ShotOutcome::Result::Wins;
}

} // namespace

MatchRecord GameMatch::play(const std::optional<std::string>& table, unsigned seed,
                            Opponent& playerOne, Opponent& playerTwo)
{
    MatchRecord record;
    record.seed = seed;
    TableSession session(table, seed);
    ShotRunner runner(session);
    TrialTable foresight;
    Game& game = session.game();
    int run = 0;
    while (!game.isOver() && int(record.shots.size()) < shotLimit) {
        // Read before the stroke, because playing it can pass the turn and the shot must be booked
        // to its shooter.
        const int shooter = game.currentPlayer;
        Opponent& opponent = shooter == 1 ? playerOne : playerTwo;
        const auto start = std::chrono::steady_clock::now();
        const Stroke shot = opponent.nextShot(game, runner.cueHeading());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        record.decisionSeconds[std::size_t(shooter - 1)].push_back(took.count());
        record.decisionSimulations[std::size_t(shooter - 1)].push_back(opponent.simulations());

        // Has to come before the runner plays, while the game still lies as the opponent saw it.
        const ShotOutcome outcome = foresight.play(game, runner.cueHeading(), 1, shot);
        record.shots.push_back(shot.text());
        const ShotResult result = runner.play(shot);
        // Once false it stays false, and later shots are no longer compared.
        record.foreseen = record.foreseen &&
                          StateHash::of(game.balls) == StateHash::of(foresight.game().balls) &&
                          game.currentPlayer == foresight.game().currentPlayer;
        const int winner = game.winner(runner.record().groupAtBlack());
        // Shots that keep, keep, pass and keep give runs of 1, 2, 0 and 1, so the longest is 2.
        run = count(record, shooter, outcome, winner) ? run + 1 : 0;
        record.longestRun = std::max(record.longestRun, run);
        if (!result.atRest) {
            break;
        }
    }
    // Reached by the shot limit or a shot not at rest. It also clears a win booked from the
    // foresight that the game itself does not show.
    if (!game.isOver()) {
        record.finished = false;
        record.winner = 0;
        record.breakAndRun = false;
    }
    record.label = session.view().label();
    return record;
}
