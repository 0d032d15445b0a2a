/*
 * Pairs each line with its number and the section it was parsed in.
 */
#include "game/setupfile/setupreader.h"

SetupReader::SetupReader(std::istream& in) : lines(in) {}

bool SetupReader::next(Entry& entry)
{
    if (!lines.next(text)) {
        return false;
    }
    entry.number = lines.lineNumber();
    entry.section = section;
    entry.line = SetupLine::parse(text, section);
    // Done last, so a header line is itself reported under the section before it.
    section = entry.line.sectionAfter(section);
    return true;
}
