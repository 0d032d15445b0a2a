#pragma once

#include <string>

// The program's own arguments, read before the toolkit starts so that they
// work without a display. Every other argument is the toolkit's (such as
// -platform) and is passed on unchanged.
class ProgramArguments {
public:
    enum class Request {
        Play,
        Help,
        Version,
    };

    // --help wins over --version wherever each stands.
    static Request of(int argc, const char* const argv[]);

    // What the game is, its keys, its setup file and where the manual is.
    static std::string usage();
    // "kestrune VERSION" and a newline.
    static std::string version();
};
