#pragma once

#include <optional>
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

    // --host [PORT] or --join HOST[:PORT] CODE.
    struct Network {
        bool host = false;
        std::string address;
        int port = 0;
        std::string code;
    };
    // Takes the network options out of the arguments, so that the rest go
    // to the toolkit. Nothing when there are none; `error` says what is
    // wrong with them when they do not parse (and nothing is answered).
    static std::optional<Network> takeNetwork(int& argc, char* argv[], std::string& error);

    // What the game is, its keys, its setup file and where the manual is.
    static std::string usage();
    // "kestrune VERSION" and a newline.
    static std::string version();
};
