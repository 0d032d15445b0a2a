#pragma once

#include <istream>
#include <memory>
#include <string>

// A setup file opened for reading, only when its path names a regular file
// (symbolic links followed). A FIFO, a device or a directory counts as a
// file that cannot be opened: reading a FIFO blocks until a writer comes,
// and /dev/zero or /dev/urandom never end. The file is opened without
// blocking and its kind is checked on the opened file, so that nothing can
// be swapped in between.
class SetupFile {
public:
    enum class State { Open, CannotOpen, Directory, NotRegular };

    explicit SetupFile(const std::string& path);
    ~SetupFile();
    SetupFile(const SetupFile&) = delete;
    SetupFile& operator=(const SetupFile&) = delete;

    State state() const { return openState; }
    bool isOpen() const { return openState == State::Open; }
    // The system's reason (errno) when the file could not be opened.
    int openError() const { return error; }
    // The file's text; empty unless it is open.
    std::istream& stream() { return in; }
    // Reading stopped at an error of the system rather than at the end.
    bool hasReadError() const;

private:
    class Buffer;

    State openState = State::CannotOpen;
    int error = 0;
    std::unique_ptr<Buffer> buffer;
    std::istream in;
};
