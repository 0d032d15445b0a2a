#include "game/computer/easiestpot.h"

#include "game/computer/legaltargets.h"
#include "game/computer/potline.h"
#include "game/game.h"

#include <algorithm>
#include <cmath>

namespace {

// A pot's strength: this much, and this much more per cm the balls travel,
// up to the most.
constexpr double leastPotStrength = 20.0;
constexpr double strengthPerCm = 0.2;
constexpr double mostPotStrength = 75.0;
// The stroke at a ball with no pot in sight.
constexpr int blindStrength = 50;

} // namespace

int EasiestPot::strengthFor(double travel)
{
    return int(std::lround(
        std::min(mostPotStrength, leastPotStrength + strengthPerCm * std::max(0.0, travel))));
}

Stroke EasiestPot::of(const Game& game, double cueHeading)
{
    const Ball* white = game.getWhite();
    const std::vector<const Ball*> targets = LegalTargets::of(game);
    if (!white || targets.empty()) {
        return Stroke(cueHeading, blindStrength);
    }
    // The clearest pot first; the least cut among those blocked after.
    double bestEase = 0.0;
    double bestCut = 0.0;
    const PotLine* chosen = nullptr;
    std::vector<PotLine> lines;
    lines.reserve(targets.size() * PotLine::pockets().size());
    for (const Ball* target : targets) {
        for (const Point& pocket : PotLine::pockets()) {
            lines.emplace_back(*white, *target, pocket);
        }
    }
    for (const PotLine& line : lines) {
        const double ease = line.ease(game.balls);
        if (ease > bestEase) {
            bestEase = ease;
            chosen = &line;
        }
    }
    for (const PotLine& line : lines) {
        if (bestEase == 0.0 && line.isPossible() && line.cutCosine() > bestCut) {
            bestCut = line.cutCosine();
            chosen = &line;
        }
    }
    if (chosen) {
        return Stroke(chosen->heading(), strengthFor(chosen->travel()));
    }
    const Vector toTarget = targets.front()->getPosition() - white->getPosition();
    return Stroke(Stroke::headingOf(double(toTarget.x), double(toTarget.y)), blindStrength);
}
