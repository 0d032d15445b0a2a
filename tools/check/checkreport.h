#pragma once

#include "game/setupfile/setupreader.h"
#include "objects/ball.h"
#include "objects/cuboid.h"
#include "tools/pictures/tablemark.h"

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
    // The same, and where the warnings about the laid balls apply, for the
    // pictures of the table: overlapping balls, a ball off the playing area
    // and a ball inside a box.
    static int run(const std::string& path, std::ostream& out, std::vector<TableMark>& marks);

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

    // What the line of `entry`, whose text is `text`, makes.
    static std::string describe(const SetupReader::Entry& entry, const std::string& text);
    void writeSummary(std::ostream& out) const;

    // The report; `marks` null when no picture is drawn.
    static int runReport(const std::string& path, std::ostream& out, std::vector<TableMark>* marks);

    // These also mark where they warn, for the pictures of the table. Of
    // the balls that one ball overlaps after it in the file, the first
    // overlapsListedPerBall are listed and the rest counted, so that the
    // report and the marks stay in proportion to the balls.
    static constexpr std::size_t overlapsListedPerBall = 3;
    void warnOverlaps(std::ostream& out, std::vector<TableMark>* marks) const;
    static void warnOverlap(std::ostream& out, std::vector<TableMark>* marks,
                            const PlacedBall& first, const PlacedBall& second);
    void warnPlacement(std::ostream& out, std::vector<TableMark>* marks) const;
    void warnRackInCuboids(std::ostream& out) const;
    void warnHandedness(std::ostream& out) const;
    void warnNumbers(std::ostream& out) const;
    void warnRepeated(std::ostream& out, int id, const char* what, const char* effect) const;
    void warnNoBlack(std::ostream& out) const;
    void warnMisspelledHeaders(std::ostream& out) const;

    // The first of the file's cuboids that holds `ball`'s centre, or null.
    const PlacedCuboid* cuboidHolding(const Ball& ball) const;

    // A line that starts with '#' but is no header, as written.
    struct HeaderLike {
        int line;
        SetupLine::Section section;
        std::string text;
    };

    std::vector<PlacedBall> balls;
    std::vector<PlacedCuboid> cuboids;
    std::vector<HeaderLike> headerLikeLines;
};
