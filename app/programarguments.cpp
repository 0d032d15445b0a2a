/*
 * Sorts the command line into one request and builds the texts that main prints for the other two.
 * Arguments it doesn't know are ignored here, so they lead to Play. The key list in the usage text
 * comes from KeyTable.
 */
#include "app/programarguments.h"

#include "view/keytable.h"

#include <cstring>

namespace {

bool hasArgument(int argc, const char* const argv[], const char* argument)
{
    // Starts at 1, since argv[0] is the program's name; only a whole argument matches, so
    // "--helpful" does not.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0) {
            return true;
        }
    }
    return false;
}

std::string keyLines()
{
    std::string lines;
    for (const std::string& line : KeyTable::lines()) {
        lines += "  " + line + '\n';
    }
    return lines;
}

} // namespace

ProgramArguments::Request ProgramArguments::of(int argc, const char* const argv[])
{
    // Tested first, which gives --help its precedence over --version.
    if (hasArgument(argc, argv, "--help")) {
        return Request::Help;
    }
    if (hasArgument(argc, argv, "--version")) {
        return Request::Version;
    }
    return Request::Play;
}

std::string ProgramArguments::usage()
{
    return "Usage: kestrune [--help | --version]\n"
           "Eight-ball pool for two players at one computer, drawn in 3D with OpenGL.\n"
           "\n"
           "In the window:\n" +
           keyLines() +
           "\n"
           "At every start and restart the game reads game_setup.cfg from the working\n"
           "directory, if there is one: balls and boxes to lay on the table.\n"
           "The toolkit's own options, such as -platform, are passed on.\n"
           "The manual: man 6 kestrune.\n";
}

std::string ProgramArguments::version()
{
    return std::string("kestrune ") + KESTRUNE_VERSION + '\n';
}
