#pragma once

#include <stdexcept>
#include <string>

// A file named on the command line cannot be read. The tool prints the
// message on stderr (without the usage) and exits with status 2.
class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& message) : std::runtime_error(message) {}
};
