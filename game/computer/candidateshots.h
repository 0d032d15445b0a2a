#pragma once

#include "game/stroke.h"

#include <vector>

class Game;

// The shots the computer tries, in a fixed order that breaks ties: for
// every ball the shooter may pot first and every pocket, the ghost-ball
// heading and a fine sweep around it, each at several strengths; then a
// coarse sweep of all headings for kicks, banks and combinations.
class CandidateShots {
public:
    static std::vector<Stroke> full(const Game& game);
    // The ghost-ball headings alone at a few strengths: the next shot, when
    // a position is searched one shot deeper.
    static std::vector<Stroke> pots(const Game& game);

private:
    static void addPots(const Game& game, const std::vector<double>& offsets,
                        const std::vector<int>& strengths, std::vector<Stroke>& shots);
};
