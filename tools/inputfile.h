#pragma once

#include <fstream>
#include <string>

// Opens a file named on the command line for reading as text.
class InputFile {
public:
    // Throws InputError ("cannot read FILE: reason") when `path` names no
    // readable file; a directory counts as none.
    static void open(const std::string& path, std::ifstream& stream);
};
