#pragma once

#include <optional>
#include <string>

// Numbers to and from the text of command lines and reports.
class NumberText {
public:
    // The shortest decimal text that reads back as the same float
    // ("-58.42", "2.86", "1e-05"); "nan", "inf" or "-inf" when not finite.
    static std::string shortest(float value);
    // The count and the word that fits it: "1 ball", "0 balls", "7 balls".
    static std::string counted(long long count, const char* singular, const char* plural);

    // The whole text as a finite decimal number (an optional sign, digits,
    // fraction and exponent); nothing when it is not one.
    static std::optional<double> toReal(const std::string& text);
    // The whole text as a decimal integer with an optional sign; nothing
    // when it is not one or does not fit in a long long.
    static std::optional<long long> toInteger(const std::string& text);
};
