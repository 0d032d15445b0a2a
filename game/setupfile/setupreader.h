#pragma once

#include "game/setupfile/linereader.h"
#include "game/setupfile/setupline.h"

#include <iosfwd>
#include <string>

// Goes through a setup file line by line and classifies each line in the
// section in force, as the loader lays it. The game's loader and the table
// tool's check both read files through it, so that they cannot disagree.
class SetupReader {
public:
    struct Entry {
        // Counted from 1.
        int number = 0;
        // The section the line was read in.
        SetupLine::Section section = SetupLine::Section::Balls;
        SetupLine line;
    };

    explicit SetupReader(std::istream& in);

    // The next line; false at the end of the file.
    bool next(Entry& entry);
    // The text of the line `next` read last, without its line end.
    const std::string& lineText() const { return text; }

private:
    LineReader lines;
    SetupLine::Section section = SetupLine::Section::Balls;
    std::string text;
};
