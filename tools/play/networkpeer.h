#pragma once

#include <ostream>
#include <string>

// kestrune-table join: Player 2 of a game that a window hosts, played
// headless by one of the table tool's opponents over the same protocol as
// a window's. Each shot of either player prints its line and the table's
// state hash; every restart the host asks for is agreed to.
class NetworkPeer {
public:
    struct Settings {
        std::string host;
        int port = 47800;
        std::string code;
        std::string player = "computer";
        int level = 10;
    };

    // Plays until the host leaves: 0 when every shot's tables agreed, 1
    // when they differed or the connection broke or never came up.
    static int run(const Settings& settings, std::ostream& out, std::ostream& err);
};
