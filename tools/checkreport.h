#pragma once

#include "game/setupline.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <ostream>
#include <string>
#include <vector>

// The check command: what the game's loader makes of every line of a setup
// file, what the game would lay, and what loads but plays badly.
class CheckReport {
public:
    // Exit statuses: the game lays the file's balls, or the default rack.
    static constexpr int laysFileBalls = 0;
    static constexpr int laysDefaultRack = 1;

    // Reads `path` (throws InputError when it cannot) and writes the report.
    // Answers laysFileBalls or laysDefaultRack.
    static int run(const std::string& path, std::ostream& out);

private:
    struct Line {
        int number;
        SetupLine::Section section;
        SetupLine parsed;
    };
    // An accepted ball or cuboid and the line it came from.
    struct PlacedBall {
        int line;
        Ball ball;
    };
    struct PlacedCuboid {
        int line;
        SetupLine parsed;
        Cuboid cuboid;
    };

    void read(const std::string& path);
    bool whiteSeen() const;

    void writeLines(std::ostream& out) const;
    static std::string describe(const Line& line);
    void writeSummary(std::ostream& out) const;

    void warnOverlaps(std::ostream& out) const;
    void warnPlacement(std::ostream& out) const;
    void warnRackInCuboids(std::ostream& out) const;
    void warnHandedness(std::ostream& out) const;
    void warnNumbers(std::ostream& out) const;
    void warnRepeated(std::ostream& out, int id, const char* what, const char* effect) const;
    // The first of the file's cuboids that holds `ball`'s centre, or null.
    const PlacedCuboid* cuboidHolding(const Ball& ball) const;

    std::vector<Line> lines;
    std::vector<PlacedBall> balls;
    std::vector<PlacedCuboid> cuboids;
};
