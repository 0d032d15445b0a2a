#pragma once

#include "game/setupreader.h"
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
    // An accepted ball or cuboid and the line it came from. Only these are
    // kept: the report of every other line is written as it is read, so
    // that memory does not grow with blank or comment lines.
    struct PlacedBall {
        int line;
        Ball ball;
    };
    struct PlacedCuboid {
        int line;
        bool leftHanded;
        Cuboid cuboid;
    };

    // Writes each line's report as it reads the line.
    void read(const std::string& path, std::ostream& out);
    bool whiteSeen() const;

    static std::string describe(const SetupReader::Entry& entry);
    void writeSummary(std::ostream& out) const;

    void warnOverlaps(std::ostream& out) const;
    void warnPlacement(std::ostream& out) const;
    void warnRackInCuboids(std::ostream& out) const;
    void warnHandedness(std::ostream& out) const;
    void warnNumbers(std::ostream& out) const;
    void warnRepeated(std::ostream& out, int id, const char* what, const char* effect) const;
    // The first of the file's cuboids that holds `ball`'s centre, or null.
    const PlacedCuboid* cuboidHolding(const Ball& ball) const;

    std::vector<PlacedBall> balls;
    std::vector<PlacedCuboid> cuboids;
};
