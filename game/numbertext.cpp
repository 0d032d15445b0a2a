/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. Both
 * readers first drop a leading plus. They then refuse text that parsing did not consume to its
 * end.
 */
#include "game/numbertext.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// from_chars takes no leading plus sign; a command line may well have one.
const char* skipPlus(const std::string& text)
{
    const char* first = text.data();
    // Without the minus test "+-5" would lose its plus and read as -5; kept whole, it fails to
    // parse.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        ++first;
    }
    return first;
}

} // namespace

std::string NumberText::shortest(float value)
{
    // Enough for the longest shortest form of a float, "-1.17549435e-38".
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so its end pointer bounds the text.
    return std::string(buffer, result.ptr);
}

std::string NumberText::counted(long long count, const char* singular, const char* plural)
{
    return std::to_string(count) + ' ' + (count == 1 ? singular : plural);
}

std::optional<double> NumberText::toReal(const std::string& text)
{
    const char* first = skipPlus(text);
    const char* last = text.data() + text.size();
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(first, last, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test.
    if (text.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> NumberText::toInteger(const std::string& text)
{
    const char* first = skipPlus(text);
    const char* last = text.data() + text.size();
    long long value = 0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    // "1.5" stops at the point with 1 read, so it is refused.
    if (text.empty() || result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}
