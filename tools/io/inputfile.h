#pragma once

#include <string>

class SetupFile;

// A file named on the command line, which the tool must be able to read.
class InputFile {
public:
    // Throws InputError ("cannot read FILE: reason") unless `file`, opened
    // from `path`, is open: a missing or unreadable file, a directory, and
    // anything else that is not a regular file (a FIFO, a device).
    static void require(const SetupFile& file, const std::string& path);
};
