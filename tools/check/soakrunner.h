#pragma once

#include "game/stroke.h"
#include "tools/check/kindcounts.h"
#include "tools/play/shotresult.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

class ProgressLine;
class ShotRunner;
class TableSession;

// The soak command: plays many random shots, restarting whenever a game
// ends, and checks the game after every sub-step and every shot. Every
// failure is reported with a shoot command line that repeats it from a
// freshly laid table.
class SoakRunner {
public:
    static constexpr int passed = 0;
    static constexpr int failed = 1;
    // A game this long is laid again, so that a repeating command line
    // stays short on a table where the black ball never drops.
    static constexpr int longestGame = 200;

    SoakRunner(const std::optional<std::string>& table, unsigned seed, long long shots);

    // Plays the shots and writes the report; answers passed or failed.
    // `progress`, when given, hears of every shot played.
    int run(std::ostream& out, ProgressLine* progress = nullptr);

private:
    struct Failure {
        long long shot;
        std::string what;
        std::string reproduce;
    };
    // A ball found inside a cuboid and removed: the game never counts it
    // off, so the shot fails, and the report lists every such ball.
    struct Removal {
        long long shot;
        int id;
        std::string reproduce;
    };

    Stroke nextShot();
    void playOne(TableSession& session, ShotRunner& runner, long long shot);
    // Every centre and velocity is finite; records a failure otherwise.
    bool checkSubStep(const TableSession& session);
    // The checks after a shot; the texts of the failures found.
    std::vector<std::string> checkShot(TableSession& session, const ShotResult& result);
    void countShot(const TableSession& session, const ShotResult& result);
    // Notes the balls the shot removed inside a cuboid; the failures' texts.
    std::vector<std::string> noteRemovals(long long shot, const ShotResult& result);
    void fail(long long shot, const std::string& what);
    std::string reproduceCommand() const;
    void writeReport(std::ostream& out) const;

    std::optional<std::string> table;
    unsigned seed;
    long long shotCount;
    std::mt19937 generator;

    // The shots since the table was last laid.
    std::vector<Stroke> gameShots;
    std::string subStepFailure;

    long long games = 0;
    long long subSteps = 0;
    KindCounts pocketed;
    KindCounts removedInside;
    std::vector<Removal> removals;
    long long exhaustedPasses = 0;
    long long putBackOverlaps = 0;
    long long deeplyOverlappingShots = 0;
    float deepestOverlap = 0.0f;
    std::string deepestOverlapCommand;
    long long nonFiniteShots = 0;
    long long shotsEndingAboveCloth = 0;
    // The highest a ball stood above the cloth at the end of a shot, cm.
    float highestAboveCloth = 0.0f;
    std::string highestAboveClothCommand;
    std::vector<Failure> failures;
    // The balls at the end, hashed as the shoot command does.
    std::uint64_t finalHash = 0;
};
