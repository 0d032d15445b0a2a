/*
 * Passes an open SetupFile through silently and turns its other states into an InputError that
 * names the path and the reason.
 */
#include "tools/io/inputfile.h"

#include "game/setupfile/setupfile.h"
#include "tools/io/inputerror.h"

#include <cstring>

void InputFile::require(const SetupFile& file, const std::string& path)
{
    switch (file.state()) {
    case SetupFile::State::Open:
        return;
    case SetupFile::State::Directory:
        throw InputError("cannot read " + path + ": it is a directory");
    case SetupFile::State::NotRegular:
        throw InputError("cannot read " + path + ": not a regular file");
    case SetupFile::State::CannotOpen:
        break;
    }
    // With an openError of 0, strerror would describe success, so fixed words replace it.
    const char* reason = file.openError() != 0 ? std::strerror(file.openError()) : "cannot open it";
    throw InputError("cannot read " + path + ": " + reason);
}
