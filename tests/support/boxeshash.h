#pragma once

#include "game/statehash.h"
#include "objects/cuboid.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// The bits of every box in list order, as StateHash hashes the balls: each
// wall's corner, its two edges and its colour.
inline std::uint64_t boxesHash(const std::vector<Cuboid>& cuboids)
{
    StateHash hash;
    for (const Cuboid& cuboid : cuboids) {
        for (int w = 0; w < Cuboid::wallCount; ++w) {
            const Wall& wall = cuboid.getWall(w);
            const Point p = wall.getPoint();
            const Vector e1 = wall.getEdge1();
            const Vector e2 = wall.getEdge2();
            for (const float value : {p.x, p.y, p.z, e1.x, e1.y, e1.z, e2.x, e2.y, e2.z}) {
                hash.add(value);
            }
            hash.add(std::uint32_t(wall.getColor().rgba()));
        }
    }
    return hash.value();
}

} // namespace testsupport
