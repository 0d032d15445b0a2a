#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class Ball;
class Cuboid;
class Point;

// The table's set-up: the default table, the setup file's balls and cuboids
// (or the default rack), and the counts of solids and stripes on the table.
class GameSetup {
public:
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
    int countOfSolids = 0;
    int countOfStripes = 0;

private:
    // Appends the file's balls and cuboids and counts the balls; throws
    // noWhiteBallException when no ball numbered 0 was among them.
    void readFile(std::istream& file, std::vector<Ball>& balls, std::vector<Cuboid>& cuboids);
    void countBall(int id);
};
