/*
 * Keeps one fixed table of the computer's playing levels, built on first use, from which the
 * lookups hand out references that stay valid until static destruction.
 */
#include "game/computer/computerlevel.h"

#include <algorithm>
#include <cstring>

const std::vector<ComputerLevel>& ComputerLevel::table()
{
    using C = Choosing;
    // Heading error in degrees, speed error relative to the stroke.
    static const std::vector<ComputerLevel> rows = {
        {1, "", {2.5, 0.18}, C::EasiestPot},
        {2, "", {1.4, 0.12}, C::EasiestPot},
        {3, "", {1.0, 0.10}, C::PotsOnly},
        {4, "", {0.75, 0.08}, C::OneShot},
        {5, "", {0.55, 0.06}, C::OneShot},
        {6, "", {0.4, 0.05}, C::OneShot},
        {7, "", {0.28, 0.04}, C::Deeper},
        {8, "", {0.175, 0.03}, C::Deeper},
        {9, "tournament", {0.125, 0.025}, C::Deeper},
        {10, "", {0.0, 0.0}, C::Deeper},
    };
    return rows;
}

const ComputerLevel& ComputerLevel::of(int level)
{
    // Out-of-range levels take the nearest end row; the index is the distance from `weakest`, so
    // rows must stay in level order without gaps.
    return table()[std::size_t(std::clamp(level, weakest, strongest) - weakest)];
}

const ShotNoise& ComputerLevel::tournament()
{
    const std::vector<ComputerLevel>& rows = table();
    // Found by name, not by level, so a row with exactly this name must remain; it now yields
    // 0.125 degrees and 0.025.
    return std::find_if(
               rows.begin(), rows.end(),
               [](const ComputerLevel& row) { return std::strcmp(row.name, "tournament") == 0; })
        ->hand;
}
