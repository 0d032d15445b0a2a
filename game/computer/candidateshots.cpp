#include "game/computer/candidateshots.h"

#include "game/computer/legaltargets.h"
#include "game/computer/potline.h"
#include "game/game.h"

namespace {

// Degrees either side of the ghost-ball heading: the rule ignores the
// cushions' jaws and the balls' overlap at contact, which move a pot's
// best line by a fraction of a degree.
const std::vector<double> fineOffsets = {0.0, -0.2, 0.2, -0.5, 0.5};
const std::vector<int> potStrengths = {15, 25, 40, 60, 85};
const std::vector<int> nextPotStrengths = {20, 40, 70};
// The coarse sweep: every this many degrees, at these strengths.
constexpr int sweepStepDegrees = 3;
const std::vector<int> sweepStrengths = {20, 45, 80};

} // namespace

void CandidateShots::addPots(const Game& game, const std::vector<double>& offsets,
                             const std::vector<int>& strengths, std::vector<Stroke>& shots)
{
    const Ball* white = game.getWhite();
    if (!white) {
        return;
    }
    for (const Ball* target : LegalTargets::of(game)) {
        for (const Point& pocket : PotLine::pockets()) {
            const PotLine line(*white, *target, pocket);
            if (!line.isPossible()) {
                continue;
            }
            for (double offset : offsets) {
                for (int strength : strengths) {
                    shots.push_back({line.heading() + offset, strength});
                }
            }
        }
    }
}

std::vector<Stroke> CandidateShots::full(const Game& game)
{
    std::vector<Stroke> shots;
    addPots(game, fineOffsets, potStrengths, shots);
    for (int heading = 0; heading < 360; heading += sweepStepDegrees) {
        for (int strength : sweepStrengths) {
            shots.push_back({double(heading), strength});
        }
    }
    return shots;
}

std::vector<Stroke> CandidateShots::pots(const Game& game)
{
    std::vector<Stroke> shots;
    addPots(game, {0.0}, nextPotStrengths, shots);
    return shots;
}
