#include "game/setupfile/fieldscanner.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

namespace {

// The character classes of the "C" locale, independent of the process
// locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (locale == locale_t(nullptr)) {
        throw std::runtime_error("the C locale is not available");
    }
    return locale;
}

} // namespace

FieldScanner::FieldScanner(const std::string& line) : start(line.c_str()), position(start) {}

void FieldScanner::skipSpace()
{
    while (isSpace(peek())) {
        ++position;
    }
}

void FieldScanner::take(std::string& token)
{
    token += *position;
    ++position;
}

bool FieldScanner::takeWord(const char* word, std::string& token)
{
    for (; *word != '\0'; ++word) {
        if (lower(peek()) != *word) {
            return false;
        }
        take(token);
    }
    return true;
}

void FieldScanner::takeMantissaAndExponent(std::string& token, bool hexadecimal, bool digit)
{
    // scanf takes the longest run that can still begin a number: digits,
    // one point before the exponent, the exponent letter after a digit and
    // a sign right after that letter. What it took is then converted as
    // far as it forms a number ("1e" reads as 1).
    const char exponent = hexadecimal ? 'p' : 'e';
    bool point = false;
    bool inExponent = false;
    for (;;) {
        const char c = peek();
        // The exponent is decimal also in a hexadecimal number.
        if (isDigit(c) || (hexadecimal && !inExponent && isHexDigit(c))) {
            digit = true;
        } else if (inExponent && isSign(c) && lower(token.back()) == exponent) {
        } else if (digit && !inExponent && lower(c) == exponent) {
            inExponent = true;
            point = true;
        } else if (!point && c == '.') {
            point = true;
        } else {
            return;
        }
        take(token);
    }
}

FieldScanner::Result FieldScanner::readReal(float& value)
{
    skipSpace();
    std::string token;
    if (isSign(peek())) {
        take(token);
    }
    const std::size_t signLength = token.size();
    const char first = lower(peek());
    if (first == 'n') {
        if (!takeWord("nan", token)) {
            return Result::Missing;
        }
    } else if (first == 'i') {
        if (!takeWord("inf", token)) {
            return Result::Missing;
        }
        if (lower(peek()) == 'i' && !takeWord("inity", token)) {
            return Result::Missing;
        }
    } else {
        bool hexadecimal = false;
        bool leadingZero = false;
        if (peek() == '0') {
            take(token);
            if (lower(peek()) == 'x') {
                take(token);
                hexadecimal = true;
            } else {
                leadingZero = true;
            }
        }
        takeMantissaAndExponent(token, hexadecimal, leadingZero);
        // A sign alone, or a "0x" with nothing after it, is no number.
        if (token.size() == signLength || (hexadecimal && token.size() == signLength + 2)) {
            return Result::Missing;
        }
    }
    char* end = nullptr;
    const float converted = strtof_l(token.c_str(), &end, cLocale());
    if (end == token.c_str()) {
        return Result::Missing;
    }
    value = converted;
    return Result::Read;
}

FieldScanner::Result FieldScanner::readInteger(int& value)
{
    skipSpace();
    std::string token;
    if (isSign(peek())) {
        take(token);
    }
    while (isDigit(peek())) {
        take(token);
    }
    if (token.empty() || !isDigit(token.back())) {
        return Result::Missing;
    }
    errno = 0;
    const long long converted = std::strtoll(token.c_str(), nullptr, 10);
    if (errno == ERANGE || converted < INT_MIN || converted > INT_MAX) {
        return Result::OutOfRange;
    }
    value = static_cast<int>(converted);
    return Result::Read;
}
