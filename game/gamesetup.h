#pragma once

#include "objects/ball.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Cuboid;
class Point;

// The table's set-up: the default table, the setup file's balls and cuboids
// (or the default rack), and the counts of solids and stripes on the table.
class GameSetup {
public:
    // The default table: a bed and six cushions.
    static constexpr int defaultCuboidCount = 7;
    // The default rack: the white, the black and seven balls of each group.
    static constexpr int rackSize = 16;
    static constexpr int rackGroupSize = Ball::lastSolid - Ball::firstSolid + 1;
    // Weights of the default balls; only their ratio matters to an impact.
    static constexpr float whiteWeight = 1.09f;
    static constexpr float objectBallWeight = 1.0f;
    // The white ball's spot on the table's long axis, cm: where the rack's
    // white starts and a lost white comes back.
    static constexpr float whiteSpotX = -Ball::halfLength / 2.0f;

    // A file name that names no file: load then lays the default table and
    // the default rack, as when game_setup.cfg is missing.
    static constexpr const char* noFile = "";

    explicit GameSetup(const std::string& fileName);

    // Appends the default table, then the file's objects or the default rack.
    // Always leaves a ball numbered 0 in `balls`; never throws.
    void load(std::vector<Ball>& balls, std::vector<Cuboid>& cuboids);
    // The bed and six cushions, appended.
    void buildDefaultTable(std::vector<Cuboid>& cuboids);
    // Sixteen balls with a little jitter, appended; both counts become 7.
    void buildDefaultRack(std::vector<Ball>& balls);
    // The white ball of the default rack, on its spot; a white ball put back
    // on the table after it was lost is the same ball at `centre`.
    static Ball defaultWhiteBall();
    static Ball whiteBallAt(const Point& centre);

    std::string fileName;
    // When set, load reads this text in place of the file: the table a
    // networked game was given by its host.
    std::optional<std::string> text;
    int countOfSolids = 0;
    int countOfStripes = 0;

private:
    // Appends the file's balls and cuboids and counts the balls; throws
    // noWhiteBallException when no ball numbered 0 was among them.
    void readFile(std::istream& file, std::vector<Ball>& balls, std::vector<Cuboid>& cuboids);
    void countBall(int id);
};
