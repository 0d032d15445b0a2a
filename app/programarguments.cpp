/*
 * Reads the program's own options from the command line and builds the help and version texts. The
 * request is found by a plain search that changes nothing, while takeNetwork also rewrites the
 * argument list without the words it used. It does so only after every option has parsed, so on an
 * error argc and argv are as they were and the reason is in the error text.
 */
#include "app/programarguments.h"

#include "view/keytable.h"

#include <cstring>
#include <vector>

namespace {

bool hasArgument(int argc, const char* const argv[], const char* argument)
{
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

// The usage text spells this number out too, so change both together.
constexpr int defaultPort = 47800;

// A port 1 to 65535, as decimal digits only.
std::optional<int> portOf(const std::string& text)
{
    // At most five digits keeps std::stoi from overflowing, and digits only rules out signs and
    // spaces. 65536 passes this test and fails the range below; 00080 is accepted as 80.
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    if (port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

bool startsOption(const char* argument)
{
    return argument[0] == '-';
}

} // namespace

std::optional<ProgramArguments::Network> ProgramArguments::takeNetwork(int& argc, char* argv[],
                                                                       std::string& error)
{
    std::optional<Network> network;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const bool host = std::strcmp(argv[i], "--host") == 0;
        const bool join = std::strcmp(argv[i], "--join") == 0;
        if (!host && !join) {
            rest.push_back(argv[i]);
            continue;
        }
        if (network) {
            error = "give --host or --join once";
            return std::nullopt;
        }
        network = Network();
        network->host = host;
        network->port = defaultPort;
        if (host) {
            // The port is optional: a following word that starts with a dash is left for the next
            // turn of the loop, so --host -platform keeps the default port. Any other word must be
            // a port.
            if (i + 1 < argc && !startsOption(argv[i + 1])) {
                const std::optional<int> port = portOf(argv[++i]);
                if (!port) {
                    error = std::string("--host: not a port from 1 to 65535: ") + argv[i];
                    return std::nullopt;
                }
                network->port = *port;
            }
            continue;
        }
        if (i + 2 >= argc) {
            error = "--join needs HOST[:PORT] and CODE";
            return std::nullopt;
        }
        std::string address = argv[++i];
        network->code = argv[++i];
        // A port after the last colon, unless the address is a bare IPv6 one.
        const std::size_t colon = address.rfind(':');
        // One colon only means a port: pc:5000 splits into pc and 5000, while ::1 has two colons
        // and stays whole with the default port. A trailing colon, as in pc:, leaves an empty port
        // and is refused.
        if (colon != std::string::npos && address.find(':') == colon) {
            const std::optional<int> port = portOf(address.substr(colon + 1));
            if (!port) {
                error = "--join: not a port from 1 to 65535 in " + address;
                return std::nullopt;
            }
            network->port = *port;
            address.erase(colon);
        }
        // Reached by an address such as :5000, where only the port was given.
        if (address.empty()) {
            error = "--join: no host given";
            return std::nullopt;
        }
        network->address = address;
    }
    // The kept pointers move forward in place, in their old order. There are never more of them
    // than before, so the closing null pointer still fits in the array.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        argv[i] = rest[i];
    }
    argc = int(rest.size());
    argv[argc] = nullptr;
    return network;
}

ProgramArguments::Request ProgramArguments::of(int argc, const char* const argv[])
{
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
    // The key lines come from the key table, so the help follows changes to it.
    return "Usage: kestrune [--help | --version]\n"
           "       kestrune --host [PORT]\n"
           "       kestrune --join HOST[:PORT] CODE\n"
           "Eight-ball pool for two players at one computer, drawn in 3D with OpenGL.\n"
           "\n"
           "Two computers:\n"
           "  --host [PORT]          play as Player 1 and wait for Player 2 on PORT (47800);\n"
           "                         the corner and standard output show the code to give\n"
           "  --join HOST[:PORT] CODE  play as Player 2 with the host's code\n"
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
