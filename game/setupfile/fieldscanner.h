#pragma once

#include <cstddef>
#include <string>

// Reads the numbers of one setup line the way the C library's scanf reads
// "%f" and "%d" fields in the "C" locale, whatever the process locale is:
// white space before a field is skipped, a real field is a decimal or
// hexadecimal number with an optional sign, fraction and exponent, or nan,
// inf or infinity, and an integer field is decimal digits with an optional
// sign. The text ends at the line's end or at its first NUL character.
// Unlike scanf, an integer beyond the int range is reported instead of
// wrapping.
class FieldScanner {
public:
    enum class Result { Read, Missing, OutOfRange };

    explicit FieldScanner(const std::string& line);

    // The next field; Missing (and nothing read) when none converts there.
    Result readReal(float& value);
    Result readInteger(int& value);
    // How far into the line reading has come, in characters.
    std::size_t offset() const { return static_cast<std::size_t>(position - start); }

private:
    void skipSpace();
    char peek() const { return *position; }
    // Appends the character at the read position to `token` and moves on.
    void take(std::string& token);
    // Takes the characters of `word` (lower case), in any case; false at
    // the first one that differs.
    bool takeWord(const char* word, std::string& token);
    // The digits, point and exponent of a number after its sign and its
    // "0x" prefix or leading zero (`digit`: a digit was taken already).
    void takeMantissaAndExponent(std::string& token, bool hexadecimal, bool digit);

    const char* start;
    const char* position;
};
