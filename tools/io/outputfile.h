#pragma once

#include <QByteArray>
#include <QFileDevice>

#include <memory>
#include <string>

// A picture or drawing the tool writes. A regular file, or a name that does
// not exist yet, is written whole or not at all: the bytes go to a temporary
// file beside it, which takes the file's name only once all are written, so
// a failure leaves no partial file behind. A symbolic link is followed, and
// the file at its end is the one replaced. Anything else that already exists
// (a FIFO, a device such as /dev/null or /dev/stdout) is opened and written
// in place, never replaced or removed. "-" is standard output.
class OutputFile {
public:
    static constexpr const char* standardOutput = "-";

    // Throws UsageError ("cannot write FILE: reason") when the file cannot
    // be made or opened, a directory among them, before anything else is
    // done. Opening a FIFO waits until something reads it.
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes `bytes` and puts the file in place; throws UsageError when
    // that fails.
    void commit(const QByteArray& bytes);

private:
    void openReplacement(const std::string& target);
    void openInPlace();
    void openStandardOutput();
    [[noreturn]] void fail(const std::string& reason) const;

    std::string path;
    std::unique_ptr<QFileDevice> file;
    // The bytes go to a temporary file that replaces the target at commit.
    bool replaces = false;
};
