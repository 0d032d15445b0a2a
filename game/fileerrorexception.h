#pragma once

#include <exception>
#include <string>

// The setup file could not be opened; caught inside the loader.
class fileErrorException : public std::exception {
public:
    explicit fileErrorException(const std::string& message) : message(message) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};
