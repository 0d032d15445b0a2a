#include "game/setupfile/linereader.h"

#include <istream>

LineReader::LineReader(std::istream& in) : in(in) {}

bool LineReader::next(std::string& line)
{
    if (!std::getline(in, line)) {
        return false;
    }
    ++number;
    // getline stops at a line feed, or at the end of the input: only in the
    // first case is a carriage return before it part of the line end.
    const bool endedByLineFeed = !in.eof();
    if (endedByLineFeed && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}
