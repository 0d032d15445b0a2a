#include "tools/play/tablesession.h"

#include "game/gamesetup.h"
#include "game/rackrandom.h"
#include "game/setupfile/setupfile.h"
#include "game/setupfile/setupreader.h"
#include "tools/io/inputfile.h"

namespace {

std::string setupFileName(const std::optional<std::string>& table)
{
    if (!table) {
        return GameSetup::noFile;
    }
    // The game would quietly lay the default rack for a file it cannot
    // open; a tool asked for a file names the mistake instead.
    const SetupFile probe(*table);
    InputFile::require(probe, *table);
    return *table;
}

} // namespace

TableSession::TableSession(const std::optional<std::string>& table, std::optional<unsigned> seed)
{
    const std::string fileName = setupFileName(table);
    // The game lays its first table while it is built, so the seed source
    // must be in place before.
    if (seed) {
        const unsigned value = *seed;
        RackRandom::setSeedSource([value] { return value; });
    }
    playing = std::make_unique<Game>(fileName);
    playing->glWidget = &silentView;
}

bool TableSession::laysTheFileBalls(const std::string& table)
{
    SetupFile file(table);
    InputFile::require(file, table);
    SetupReader reader(file.stream());
    SetupReader::Entry entry;
    while (reader.next(entry)) {
        if (entry.line.kind == SetupLine::Kind::Ball && entry.line.id == Ball::whiteNumber) {
            return true;
        }
    }
    return false;
}

TableSession::~TableSession()
{
    RackRandom::setSeedSource(RackRandom::SeedSource());
}

void TableSession::restart()
{
    playing->restart();
    playing->updateStatus();
}
