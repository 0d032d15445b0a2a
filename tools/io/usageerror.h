#pragma once

#include <stdexcept>
#include <string>

// The command line asks for something the tool cannot do: an unknown
// command or option, a missing or malformed value. The tool prints the
// message and where its help is on stderr and exits with status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};
