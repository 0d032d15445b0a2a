#pragma once

#include "tools/shotrequest.h"

#include <optional>
#include <string>
#include <vector>

// The parsed command line of kestrune-table:
//   check FILE
//   shoot [--table FILE] [--seed N] [--json] HEADING:STRENGTH ...
//   soak [--table FILE] [--seed N] --shots N
// Options take their value as the next argument or after "=". Only
// arguments that start with "--" are options, so a negative heading such
// as -90:50 is a shot.
class CommandLine {
public:
    enum class Command { Help, Check, Shoot, Soak };

    // `args` without the program name. Throws UsageError.
    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();

    Command command = Command::Help;
    // check: the file to report on.
    std::string file;
    // shoot and soak: the setup file; the default table and rack without it.
    std::optional<std::string> table;
    // shoot and soak: the seed of the rack's jitter instead of the clock;
    // soak also seeds its shots with it.
    std::optional<unsigned> seed;
    bool json = false;
    std::vector<ShotRequest> shots;
    std::optional<long long> shotCount;

private:
    class Arguments;

    void parseCheck(Arguments& arguments);
    void parseShoot(Arguments& arguments);
    void parseSoak(Arguments& arguments);
    // The options every playing command shares; false when `name` is none
    // of them.
    bool parseTableOption(const std::string& name, Arguments& arguments);
};
