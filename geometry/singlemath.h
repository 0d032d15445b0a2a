#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Single-precision mathematics as the whole simulation uses it: the argument
// is a float, the standard double-precision function is evaluated on it and
// the result is stored back as a float.
namespace singlemath {

inline float sqrt(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}
// The magnitude is exact in any precision, so the float one is taken.
inline float abs(float value)
{
    return std::fabs(value);
}
inline float sin(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
inline float cos(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

// A float's bit pattern, and the float of a bit pattern: what tells -0
// from +0 and one NaN from another, where bit-for-bit sameness matters.
inline std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float fromBits(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The largest float below `value`, for a finite value > 0.
inline float below(float value)
{
    return fromBits(bitsOf(value) - 1u);
}

// Whether `reach` > singlemath::sqrt(sumOfSquares), taking the square root
// only where the answer needs it. The single-precision square root (a
// double root rounded to float) is the correctly rounded root, and
// rounding is monotone, so for a finite reach > 0:
// - sumOfSquares above the float nearest reach^2: it lies above reach^2
//   itself (the next float up from the nearest one does), so the root is
//   above reach and its rounding at least reach: false;
// - sumOfSquares below the float nearest b^2, b the float below reach: it
//   lies below b^2, so the root is below b and its rounding at most b:
//   true.
// Only a sum at or between the two, a NaN, or an unusual reach (zero,
// negative, infinite, NaN) takes the root.
// Domain: any reach, and a sumOfSquares that is not below zero (-0, +0,
// denormals, infinity and NaN included); there the answer is exactly the
// root's. A negative sum, which no sum of squares is, may answer true where
// the root (NaN) answers false.
inline bool exceedsRoot(float reach, float sumOfSquares)
{
    if (reach > 0.0f && reach < std::numeric_limits<float>::infinity()) {
        if (sumOfSquares > reach * reach) {
            return false;
        }
        const float justBelow = below(reach);
        if (sumOfSquares < justBelow * justBelow) {
            return true;
        }
    }
    return reach > sqrt(sumOfSquares);
}

} // namespace singlemath
