/*
 * Keeps an ascending list of the positions of balls that a sub-step could still alter. A full
 * survey builds it and ties it to the vector's address and length; later calls edit it in place
 * and never look at unlisted balls. The same bitwise test decides which balls a survey lists and
 * which leave afterwards.
 */
#include "physics/changingballs.h"

#include "geometry/singlemath.h"
#include "objects/ball.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using singlemath::bitsOf;

bool sameBits(const Point& a, const Point& b)
{
    // Comparing with == would let -0 pass for +0.
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
}

// Neither -0 nor NaN.
bool addsZeroExactly(float c)
{
    constexpr std::uint32_t negativeZero = 0x80000000u;
    return bitsOf(c) != negativeZero && !std::isnan(c);
}

} // namespace

bool ChangingBalls::isSettled(const Ball& ball)
{
    const Vector velocity = ball.getVelocity();
    const Point centre = ball.getPosition();
    // The OR is 0 only when all three are +0; a single -0 leaves the sign bit set.
    const bool velocityPlusZero =
        (bitsOf(velocity.x) | bitsOf(velocity.y) | bitsOf(velocity.z)) == 0u;
    return velocityPlusZero && !ball.isMoving() && addsZeroExactly(centre.x) &&
           addsZeroExactly(centre.y) && addsZeroExactly(centre.z) &&
           sameBits(centre, ball.getPreviousPosition()) &&
           sameBits(centre, ball.getStepStartPosition()) && !ball.isOffTable();
}

void ChangingBalls::survey(const std::vector<Ball>& balls)
{
    positions.clear();
    const int count = static_cast<int>(balls.size());
    for (int b = 0; b < count; ++b) {
        if (!isSettled(balls[static_cast<std::size_t>(b)])) {
            positions.push_back(b);
        }
    }
    known = true;
    surveyedData = balls.data();
    surveyedCount = balls.size();
}

void ChangingBalls::add(int ball)
{
    // The binary search needs ascending order, and inserting at its result keeps it; a ball
    // already listed is not added twice.
    const auto place = std::lower_bound(positions.begin(), positions.end(), ball);
    if (place == positions.end() || *place != ball) {
        positions.insert(place, ball);
    }
}

void ChangingBalls::dropSettled(const std::vector<Ball>& balls)
{
    lastDropped.clear();
    std::size_t kept = 0;
    for (const int b : positions) {
        if (isSettled(balls[static_cast<std::size_t>(b)])) {
            lastDropped.push_back(b);
        } else {
            // Survivors close up in order: {2, 5, 7} with 5 settled becomes {2, 7}.
            positions[kept] = b;
            ++kept;
        }
    }
    positions.resize(kept);
}

void ChangingBalls::ballErased(const std::vector<Ball>& balls, int ball)
{
    auto place = std::lower_bound(positions.begin(), positions.end(), ball);
    if (place != positions.end() && *place == ball) {
        place = positions.erase(place);
    }
    // Only positions above the erased one remain here: erasing 5 turns {2, 5, 7} into {2, 6}.
    for (; place != positions.end(); ++place) {
        --*place;
    }
    // Without the new length, isKnownFor would reject the list.
    surveyedData = balls.data();
    surveyedCount = balls.size();
}
