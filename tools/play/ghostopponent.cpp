/*
 * Tries the pot line from the white ball for each pairing of legal target and pocket, and keeps
 * the straightest.
 */
#include "tools/play/ghostopponent.h"

#include "game/computer/legaltargets.h"
#include "game/computer/potline.h"
#include "game/game.h"

Stroke GhostOpponent::nextShot(const Game& game, double cueHeading)
{
    const Ball* white = game.getWhite();
    const std::vector<const Ball*> targets = LegalTargets::of(game);
    if (!white || targets.empty()) {
        return Stroke(cueHeading, strength);
    }
    // Lower than a cosine can be, so the first possible line replaces it; left unchanged, it
    // selects the fallback below.
    double bestCut = -2.0;
    double heading = 0.0;
    for (const Ball* target : targets) {
        for (const Point& pocket : PotLine::pockets()) {
            const PotLine line(*white, *target, pocket);
            // A larger cosine is a smaller cut: 1 is straight, 0.5 is 60 degrees.
            if (line.isPossible() && line.cutCosine() > bestCut) {
                bestCut = line.cutCosine();
                heading = line.heading();
            }
        }
    }
    if (bestCut < -1.0) {
        const Vector toTarget = targets.front()->getPosition() - white->getPosition();
        heading = Stroke::headingOf(double(toTarget.x), double(toTarget.y));
    }
    return Stroke(heading, strength);
}
