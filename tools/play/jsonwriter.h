#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes one JSON value in compact form, placing the commas itself. Object
// members are written as key() followed by a value or by a nested object
// or array, or as field() for a plain value.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const std::string& name);

    void value(const std::string& text);
    void value(const char* text) { value(std::string(text)); }
    void value(int number);
    void value(bool flag);
    // The shortest text that reads back as the same float; null when it is
    // not finite, as JSON has no such numbers.
    void value(float number);
    void values(const std::vector<int>& numbers);

    // An object member with a plain value: key(name), then value(v).
    template <typename Value> void field(const std::string& name, const Value& v)
    {
        key(name);
        value(v);
    }

private:
    // Writes the comma that separates this value from the one before it.
    void separate();
    void open(char bracket);
    void close(char bracket);
    void writeString(const std::string& text);

    std::ostream& out;
    // One entry per open object or array: whether it holds a value yet.
    std::vector<bool> hasValue;
    bool afterKey = false;
};
