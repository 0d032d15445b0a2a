#pragma once

#include <QByteArray>
#include <QSaveFile>

#include <string>

// A file the tool writes whole or not at all: the bytes go to a temporary
// file beside it, which takes the file's name only once all are written, so
// a failure leaves no partial file behind.
class OutputFile {
public:
    // Throws UsageError ("cannot write FILE: reason") when the file cannot
    // be made, before anything else is done.
    explicit OutputFile(const std::string& path);

    // Writes `bytes` and puts the file in place; throws UsageError when
    // that fails.
    void commit(const QByteArray& bytes);

private:
    std::string path;
    QSaveFile file;
};
