#pragma once

#include "tools/play/shotresult.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The shoot command's output: every shot, then the hash of the final
// state, as text lines or as one JSON object.
class ShotReport {
public:
    static void writeText(std::ostream& out, const std::vector<ShotResult>& shots,
                          std::uint64_t stateHash);
    // {"shots": [{"shot", "ignored", "atRest", "substeps", "pocketed",
    // "removedInside", "label", "groupState", "currentPlayer",
    // "balls": [{"number", "x", "y", "z"}, ...]}, ...], "stateHash"}
    static void writeJson(std::ostream& out, const std::vector<ShotResult>& shots,
                          std::uint64_t stateHash);

    // "3 8", or "none".
    static std::string numberList(const std::vector<int>& numbers);

private:
    static void writeTextShot(std::ostream& out, int number, const ShotResult& shot);
};
