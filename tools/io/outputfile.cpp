#include "tools/io/outputfile.h"

#include "tools/io/usageerror.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// The kernel's own limit on a chain of symbolic links (ELOOP beyond it).
constexpr int longestLinkChain = 40;

QString toQString(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

// The folder part of `path` with its slash, empty for a bare name.
std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name at the end of the chain of symbolic links that starts at `path`
// (`path` itself when it is no link); it need not exist, as for a link to a
// file not yet written. A relative link target is read from the link's
// folder. Empty when the chain is longer than the kernel follows.
std::string endOfLinks(std::string path)
{
    for (int hop = 0; hop <= longestLinkChain; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || length == ssize_t(sizeof target)) {
            return path;
        }
        const std::string next(target, std::size_t(length));
        path = next.front() == '/' ? next : folderOf(path) + next;
    }
    return std::string();
}

} // namespace

OutputFile::OutputFile(const std::string& path) : path(path)
{
    if (path.empty()) {
        fail("no file name");
    }
    if (path == standardOutput) {
        openStandardOutput();
        return;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        const std::string target = endOfLinks(path);
        if (target.empty()) {
            fail(std::strerror(ELOOP));
        }
        openReplacement(target);
    } else if (S_ISDIR(status.st_mode)) {
        fail("it is a directory");
    } else {
        openInPlace();
    }
}

OutputFile::~OutputFile() = default;

void OutputFile::openReplacement(const std::string& target)
{
    auto saveFile = std::make_unique<QSaveFile>(toQString(target));
    replaces = true;
    const bool opened = saveFile->open(QIODevice::WriteOnly);
    file = std::move(saveFile);
    if (!opened) {
        fail(file->errorString().toStdString());
    }
}

void OutputFile::openInPlace()
{
    // ExistingOnly: should the node vanish meanwhile, no regular file takes
    // its name here.
    file = std::make_unique<QFile>(toQString(path));
    if (!file->open(QIODevice::WriteOnly | QIODevice::ExistingOnly)) {
        fail(file->errorString().toStdString());
    }
}

void OutputFile::openStandardOutput()
{
    auto output = std::make_unique<QFile>();
    const bool opened =
        output->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    file = std::move(output);
    if (!opened) {
        fail(file->errorString().toStdString());
    }
}

void OutputFile::commit(const QByteArray& bytes)
{
    if (file->write(bytes) != bytes.size()) {
        fail(file->errorString().toStdString());
    }
    const bool done = replaces ? static_cast<QSaveFile&>(*file).commit() : file->flush();
    if (!done) {
        fail(file->errorString().toStdString());
    }
    if (!replaces) {
        file->close();
    }
}

void OutputFile::fail(const std::string& reason) const
{
    throw UsageError("cannot write " + (path == standardOutput ? "standard output" : path) + ": " +
                     reason);
}
