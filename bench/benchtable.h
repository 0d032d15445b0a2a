#pragma once

class Game;

// Tables for the benchmarks, laid on a game that already has the default
// table (bed and cushions).
class BenchTable {
public:
    // Strength 100 along +x, the break of the default rack.
    static void strikeBreak(Game& game);
    // `count` balls on a grid over the playing area, the white one first,
    // the others solids and stripes (no black, so that no shot ends the
    // game), every one rolling in a direction and at a speed of its own
    // (up to 2 cm per sub-step). The shot is running.
    static void layRollingGrid(Game& game, int count);
    // The default rack squeezed so that neighbours overlap by a few
    // hundredths of a cm, every ball rolling towards the rack's centre, the
    // white ball against the apex: sixteen balls in contact range after one
    // move, for the collision search.
    static void layContactCluster(Game& game);
};
