/*
 * Opens a path, checks on the open descriptor that it is a regular file, and only then puts a
 * stream buffer over that descriptor behind the public istream. The constructor settles the state
 * once. After that, data flows from read() through the buffer's block to whoever reads the stream,
 * and a failed read is remembered so that it can be told from a plain end of file.
 */
#include "game/setupfile/setupfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads an open file descriptor in blocks of its own, and closes it.
class SetupFile::Buffer : public std::streambuf {
public:
    explicit Buffer(int descriptor) : descriptor(descriptor) {}
    ~Buffer() override { ::close(descriptor); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    bool failed() const { return readFailed; }

protected:
    int_type underflow() override
    {
        ssize_t got = 0;
        do {
            got = ::read(descriptor, block, sizeof block);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            // Both 0 and -1 end the stream; only -1 is noted as an error.
            readFailed = got < 0;
            return traits_type::eof();
        }
        setg(block, block, block + got);
        // to_int_type keeps a 0xFF byte distinct from eof().
        return traits_type::to_int_type(block[0]);
    }

private:
    int descriptor;
    bool readFailed = false;
    char block[1 << 16];
};

SetupFile::SetupFile(const std::string& path) : in(nullptr)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        openState = S_ISDIR(status.st_mode) ? State::Directory : State::NotRegular;
        ::close(descriptor);
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    buffer = std::make_unique<Buffer>(descriptor);
    // A stream built on a null buffer starts with badbit set; rdbuf() also clears that state, so
    // reading can begin.
    in.rdbuf(buffer.get());
    openState = State::Open;
}

SetupFile::~SetupFile()
{
    in.rdbuf(nullptr);
}

bool SetupFile::hasReadError() const
{
    return buffer && buffer->failed();
}
