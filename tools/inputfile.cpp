/*
 * Opens a file for reading and turns a failure into an InputError that names the path and the
 * reason.
 */
#include "tools/inputfile.h"

#include "tools/inputerror.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

void InputFile::open(const std::string& path, std::ifstream& stream)
{
    std::error_code error;
    // Tested first because on Linux opening a directory for reading can succeed, and only the
    // reads fail.
    if (std::filesystem::is_directory(path, error)) {
        throw InputError("cannot read " + path + ": it is a directory");
    }
    // Cleared so that an older error is not reported as the reason.
    errno = 0;
    stream.open(path);
    if (!stream.is_open()) {
        const char* reason = errno != 0 ? std::strerror(errno) : "cannot open it";
        throw InputError("cannot read " + path + ": " + reason);
    }
}
