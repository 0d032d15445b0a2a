#pragma once

#include <iosfwd>
#include <string>

// Reads a setup file line by line as text, the way the loader does: the
// line end (a line feed, or a carriage return followed by a line feed) is
// not part of the line, and the last line needs no line end. A carriage
// return counts as a line end only before a line feed. The loader and the
// table tool share it, so that both see the same lines.
class LineReader {
public:
    explicit LineReader(std::istream& in);

    // The next line without its line end; false at the end of the input.
    bool next(std::string& line);
    // The number of the line last read, counted from 1; 0 before the first.
    int lineNumber() const { return number; }

private:
    std::istream& in;
    int number = 0;
};
