#include "tools/tabletool.h"

#include "game/rackrandom.h"
#include "tools/checkreport.h"
#include "tools/commandline.h"
#include "tools/inputerror.h"
#include "tools/shotreport.h"
#include "tools/shotrunner.h"
#include "tools/soakrunner.h"
#include "tools/statehash.h"
#include "tools/tablesession.h"
#include "tools/usageerror.h"

#include <exception>
#include <new>

namespace {

constexpr int success = 0;
constexpr int shotStillMoving = 1;

} // namespace

int TableTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const CommandLine line = CommandLine::parse(args);
        switch (line.command) {
        case CommandLine::Command::Help:
            out << CommandLine::usage();
            return success;
        case CommandLine::Command::Check:
            return CheckReport::run(line.file, out);
        case CommandLine::Command::Shoot:
            return shoot(line, out);
        case CommandLine::Command::Soak:
            return soak(line, out);
        }
    } catch (const UsageError& error) {
        err << "kestrune-table: " << error.what() << '\n' << CommandLine::usage();
    } catch (const InputError& error) {
        err << "kestrune-table: " << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "kestrune-table: out of memory\n";
    } catch (const std::exception& error) {
        // Nothing leaves the tool as an uncaught exception: any failure is
        // a message and the usage error's status.
        err << "kestrune-table: " << error.what() << '\n';
    }
    return usageError;
}

int TableTool::shoot(const CommandLine& line, std::ostream& out)
{
    TableSession session(line.table, line.seed);
    ShotRunner runner(session);
    std::vector<ShotResult> results;
    for (const ShotRequest& shot : line.shots) {
        results.push_back(runner.play(shot));
        // A shot still running would make the next stroke finish it, with
        // no end in sight: the rest are not played.
        if (!results.back().atRest) {
            break;
        }
    }
    const std::uint64_t hash = StateHash::of(session.game().balls);
    if (line.json) {
        ShotReport::writeJson(out, results, hash);
    } else {
        ShotReport::writeText(out, results, hash);
    }
    const bool allAtRest = results.empty() || results.back().atRest;
    return allAtRest ? success : shotStillMoving;
}

int TableTool::soak(const CommandLine& line, std::ostream& out)
{
    const unsigned seed = line.seed ? *line.seed : RackRandom::clockSeconds();
    SoakRunner runner(line.table, seed, *line.shotCount);
    return runner.run(out);
}
