/*
 * Streams JSON straight to the output, settling each comma when the next item starts. separate()
 * works from two pieces of state: afterKey, set by key(), and hasValue, a stack that open() and
 * close() keep. Begin and end calls must therefore pair up, and a member's value must directly
 * follow its key.
 */
#include "tools/play/jsonwriter.h"

#include "game/numbertext.h"

#include <cmath>
#include <cstdio>

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::key(const std::string& name)
{
    separate();
    writeString(name);
    out << ':';
    afterKey = true;
}

void JsonWriter::value(const std::string& text)
{
    separate();
    writeString(text);
}

void JsonWriter::value(int number)
{
    separate();
    out << number;
}

void JsonWriter::value(bool flag)
{
    separate();
    out << (flag ? "true" : "false");
}

void JsonWriter::value(float number)
{
    separate();
    if (std::isfinite(number)) {
        out << NumberText::shortest(number);
    } else {
        out << "null";
    }
}

void JsonWriter::values(const std::vector<int>& numbers)
{
    beginArray();
    for (int number : numbers) {
        value(number);
    }
    endArray();
}

void JsonWriter::separate()
{
    // The key has already placed the comma for the whole member.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!hasValue.empty()) {
        if (hasValue.back()) {
            out << ',';
        }
        hasValue.back() = true;
    }
}

void JsonWriter::open(char bracket)
{
    // A nested container is a value of its parent, so the parent's entry is updated before the new
    // one is pushed.
    separate();
    out << bracket;
    hasValue.push_back(false);
}

void JsonWriter::close(char bracket)
{
    hasValue.pop_back();
    out << bracket;
}

void JsonWriter::writeString(const std::string& text)
{
    out << '"';
    // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}
