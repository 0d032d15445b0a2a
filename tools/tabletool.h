#pragma once

#include <ostream>
#include <string>
#include <vector>

class CommandLine;

// kestrune-table: checks setup files and plays shots on the game's own
// code, without a window.
class TableTool {
public:
    // Exit statuses besides those of the commands (check: 0 or 1, shoot,
    // render and suggest: 0, or 1 when a shot did not come to rest, soak: 0
    // or 1, play: 0, or 1 when a game was unfinished; play and suggest: 1
    // on a table file whose balls the game would replace by the default rack).
    static constexpr int usageError = 2;

    // `args` without the program name; answers the exit status. With
    // `errIsTerminal`, soak and play show their progress on `err`.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool errIsTerminal = false);

private:
    static int check(const CommandLine& line, std::ostream& out);
    static int shoot(const CommandLine& line, std::ostream& out);
    static int soak(const CommandLine& line, std::ostream& out, std::ostream& err,
                    bool errIsTerminal);
    static int render(const CommandLine& line);
    static int play(const CommandLine& line, std::ostream& out, std::ostream& err,
                    bool errIsTerminal);
    static int suggest(const CommandLine& line, std::ostream& out, std::ostream& err);
    static int join(const CommandLine& line, std::ostream& out, std::ostream& err);
};
