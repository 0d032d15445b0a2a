#pragma once

#include <cmath>

// Single-precision mathematics as the whole simulation uses it: the argument
// is a float, the standard double-precision function is evaluated on it and
// the result is stored back as a float.
namespace singlemath {

inline float sqrt(float value)
{
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}
inline float abs(float value)
{
    return static_cast<float>(std::fabs(static_cast<double>(value)));
}
inline float sin(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
inline float cos(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

// Whether `reach` > singlemath::sqrt(sumOfSquares), taking the square root
// only where the answer needs it. The single-precision square root (a
// double root rounded to float) is the correctly rounded root, and rounding
// is monotone: when sumOfSquares >= reach^2 with reach >= 0 the root is at
// least reach, and its rounding at least reach's own float, so the answer
// is false without the root; a negative reach is never above a root. reach^2
// is exact in double (24-bit factors). A NaN fails the first comparison and
// goes to the root, which answers false as before.
inline bool exceedsRoot(float reach, float sumOfSquares)
{
    const double reachSquared = static_cast<double>(reach) * static_cast<double>(reach);
    if (static_cast<double>(sumOfSquares) >= reachSquared) {
        return false;
    }
    return reach > sqrt(sumOfSquares);
}

} // namespace singlemath
