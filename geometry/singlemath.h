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

} // namespace singlemath
