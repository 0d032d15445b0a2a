/*
 * Runs one command of the table tool and turns its outcome into an exit status. run() parses the
 * arguments and hands the parsed line to one method per command; failures travel as exceptions and
 * become a message on the error stream in one place. The commands that play given strokes share a
 * pattern: lay a session, play the shots through a runner, write the output, and derive the status
 * from the last shot. Output files are opened before any play and committed only once their
 * content is complete.
 */
#include "tools/tabletool.h"

#include "game/computer/computerplayer.h"
#include "game/computer/shotoutcome.h"
#include "game/numbertext.h"
#include "game/rackrandom.h"
#include "game/statehash.h"
#include "tools/check/checkreport.h"
#include "tools/check/soakrunner.h"
#include "tools/cli/commandline.h"
#include "tools/cli/commandsyntax.h"
#include "tools/io/inputerror.h"
#include "tools/io/outputfile.h"
#include "tools/io/progressline.h"
#include "tools/io/usageerror.h"
#include "tools/pictures/shotdiagram.h"
#include "tools/pictures/tablepicture.h"
#include "tools/play/gamematch.h"
#include "tools/play/matchreport.h"
#include "tools/play/networkpeer.h"
#include "tools/play/opponent.h"
#include "tools/play/shotreport.h"
#include "tools/play/shotrunner.h"
#include "tools/play/tablesession.h"

#include <exception>
#include <new>
#include <optional>

namespace {

constexpr int success = 0;
// This status and the next two share the value 1. For suggest it can mean moving balls or a
// refused table, and for play an unfinished game or a refused table; the message on the error
// stream marks the refused table.
constexpr int shotStillMoving = 1;
constexpr int unfinishedGame = 1;
constexpr int defaultRackInstead = 1;

// Plays the shots in turn; a diagram, when given, traces each of them.
std::vector<ShotResult> playAll(ShotRunner& runner, const std::vector<Stroke>& shots,
                                ShotDiagram* diagram = nullptr)
{
    // May come back shorter than the list of shots. A result that is not at rest can only be the
    // last one, which restStatus() relies on.
    std::vector<ShotResult> results;
    for (const Stroke& shot : shots) {
        if (diagram) {
            diagram->beforeShot();
        }
        results.push_back(runner.play(shot));
        if (diagram) {
            diagram->afterShot(results.back());
        }
        // A shot still running would make the next stroke finish it, with
        // no end in sight: the rest are not played.
        if (!results.back().atRest) {
            break;
        }
    }
    return results;
}

// The game lays the default rack for a file without a white ball; a tool
// that was given such a table (empty, binary, mistyped) says so instead of
// playing another one.
bool refusesTheDefaultRack(const CommandLine& line, std::ostream& err)
{
    // Without a table file the default rack is what was asked for, so nothing is refused. An
    // unreadable file does not get as far as this answer: laysTheFileBalls() throws InputError,
    // which run() reports.
    if (!line.table || TableSession::laysTheFileBalls(*line.table)) {
        return false;
    }
    err << "kestrune-table: " << *line.table << ": no white ball; the default rack is laid\n";
    return true;
}

// The caption of a diagram, such as "table a.txt, seed 7", or "the default table and rack" when
// neither was given.
std::string tableName(const CommandLine& line)
{
    std::string name = line.table ? "table " + *line.table : "the default table and rack";
    if (line.seed) {
        name += ", seed " + std::to_string(*line.seed);
    }
    return name;
}

int restStatus(const std::vector<ShotResult>& results)
{
    // Looking at the last result is enough, because playAll() stops at the first shot that does
    // not come to rest. No shots at all counts as success.
    const bool allAtRest = results.empty() || results.back().atRest;
    return allAtRest ? success : shotStillMoving;
}

// "drops 3 11, Player 1 plays next, the white stops at -58.42 0 2.86".
std::string expectation(const ShotOutcome& outcome, int shooter)
{
    std::string text = "drops " + ShotReport::numberList(outcome.dropped) + ", ";
    // The shooter is named only when the game ends. Results other than these three leave the
    // switch and tell who plays next and where the white stops.
    switch (outcome.result) {
    case ShotOutcome::Result::Wins:
        return text + "Player " + std::to_string(shooter) + " wins";
    case ShotOutcome::Result::Loses:
        return text + "Player " + std::to_string(shooter) + " loses";
    case ShotOutcome::Result::Unfinished:
        return text + "the balls do not come to rest";
    default:
        break;
    }
    const Point& white = outcome.whiteRest;
    return text + "Player " + std::to_string(outcome.nextPlayer) +
           " plays next, the white stops at " + NumberText::shortest(white.x) + " " +
           NumberText::shortest(white.y) + " " + NumberText::shortest(white.z);
}

} // namespace

// Each command returns its own status from inside the switch. The return at the end serves the
// caught failures, which all share one status whatever their kind.
int TableTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   bool errIsTerminal)
{
    try {
        const CommandLine line = CommandLine::parse(args);
        switch (line.command) {
        case CommandLine::Command::Help:
            out << (line.helpTopic.empty()
                        ? CommandSyntax::usage()
                        : CommandSyntax::help(*CommandSyntax::find(line.helpTopic)));
            return success;
        case CommandLine::Command::Version:
            out << CommandSyntax::version();
            return success;
        case CommandLine::Command::Check:
            return check(line, out);
        case CommandLine::Command::Shoot:
            return shoot(line, out);
        case CommandLine::Command::Soak:
            return soak(line, out, err, errIsTerminal);
        case CommandLine::Command::Render:
            return render(line);
        case CommandLine::Command::Play:
            return play(line, out, err, errIsTerminal);
        case CommandLine::Command::Suggest:
            return suggest(line, out, err);
        case CommandLine::Command::Join:
            return join(line, out, err);
        }
    } catch (const UsageError& error) {
        // The pointer to the help depends on the first argument; with no arguments an empty string
        // stands in, as front() must not be called on an empty vector.
        err << "kestrune-table: " << error.what() << '\n'
            << CommandSyntax::helpPointer(args.empty() ? std::string() : args.front());
    } catch (const InputError& error) {
        err << "kestrune-table: " << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one to be reached.
        err << "kestrune-table: out of memory\n";
    } catch (const std::exception& error) {
        // Nothing leaves the tool as an uncaught exception: any failure,
        // no OpenGL to draw with among them, is a message and the usage
        // error's status.
        err << "kestrune-table: " << error.what() << '\n';
    }
    return usageError;
}

int TableTool::check(const CommandLine& line, std::ostream& out)
{
    // Unwritable pictures are refused before the report is written.
    std::optional<OutputFile> pictureFile;
    std::optional<OutputFile> diagramFile;
    if (!line.picture.empty()) {
        pictureFile.emplace(line.picture);
    }
    if (!line.diagram.empty()) {
        diagramFile.emplace(line.diagram);
    }
    // With no drawing wanted the report is all there is, and no table is laid.
    if (!pictureFile && !diagramFile) {
        return CheckReport::run(line.file, out);
    }
    std::vector<TableMark> marks;
    // The marks are filled in while the report is written and then drawn on both the diagram and
    // the picture. The report's status is kept and returned after the drawing, but a drawing that
    // throws replaces it with the error status.
    const int status = CheckReport::run(line.file, out, marks);
    // The table as the game lays it from the file.
    TableSession session(line.file, std::nullopt);
    if (diagramFile) {
        diagramFile->commit(ShotDiagram::laidTable(session.game(), marks, "check " + line.file));
    }
    if (pictureFile) {
        TablePicture::Extras rings;
        rings.rings = marks;
        const QImage picture = TablePicture::render(
            session, QSize(CommandLine::defaultPictureWidth, CommandLine::defaultPictureHeight),
            false, rings);
        pictureFile->commit(TablePicture::png(picture));
    }
    return status;
}

int TableTool::shoot(const CommandLine& line, std::ostream& out)
{
    // An unwritable drawing is refused before anything is played.
    std::optional<OutputFile> diagramFile;
    if (!line.diagram.empty()) {
        diagramFile.emplace(line.diagram);
    }
    TableSession session(line.table, line.seed);
    ShotRunner runner(session);
    std::optional<ShotDiagram> diagram;
    if (diagramFile) {
        // The diagram is made before the first stroke, since playAll() calls it around each shot.
        diagram.emplace(session);
    }
    const std::vector<ShotResult> results =
        playAll(runner, line.shots, diagram ? &*diagram : nullptr);
    if (diagram) {
        // The drawing is committed before the report is written, so a failure here leaves no
        // report on the output.
        diagramFile->commit(diagram->svg(tableName(line)));
    }
    // Hashes the balls as the last played shot left them. When that shot was cut off, the hash is
    // of a table still in motion and the status says so.
    const std::uint64_t hash = StateHash::of(session.game().balls);
    if (line.json) {
        ShotReport::writeJson(out, results, hash);
    } else {
        ShotReport::writeText(out, results, hash);
    }
    return restStatus(results);
}

int TableTool::render(const CommandLine& line)
{
    // An unwritable path is refused before anything is played.
    OutputFile file(line.picture);
    TableSession session(line.table, line.seed);
    ShotRunner runner(session);
    const std::vector<ShotResult> results = playAll(runner, line.shots);
    TablePicture::Extras guide;
    guide.guide = line.guide;
    // The picture is drawn even when the last shot was cut off; it then shows the balls where they
    // were stopped, and only the status tells the difference.
    const QImage picture = TablePicture::render(
        session, QSize(line.pictureWidth, line.pictureHeight), line.followView, guide);
    file.commit(TablePicture::png(picture));
    return restStatus(results);
}

int TableTool::soak(const CommandLine& line, std::ostream& out, std::ostream& err,
                    bool errIsTerminal)
{
    // Without a given seed the clock supplies one. The shot count is read without a test, so
    // parsing must have set it for this command.
    const unsigned seed = line.seed ? *line.seed : RackRandom::clockSeconds();
    SoakRunner runner(line.table, seed, *line.shotCount);
    ProgressLine progress(err, errIsTerminal, *line.shotCount, "shots");
    return runner.run(out, &progress);
}

int TableTool::play(const CommandLine& line, std::ostream& out, std::ostream& err,
                    bool errIsTerminal)
{
    if (refusesTheDefaultRack(line, err)) {
        return defaultRackInstead;
    }
    // Game k gets the seed firstSeed + k, so each game has its own seed and can be laid again
    // alone.
    const unsigned firstSeed = line.seed ? *line.seed : RackRandom::clockSeconds();
    MatchReport::Setting setting;
    setting.players = {line.playerOne, line.playerTwo};
    setting.level = line.level;
    // Only the part common to all games; the seed and the strokes differ from game to game and
    // come from each record.
    setting.replayCommand = "kestrune-table shoot" + (line.table ? " --table " + *line.table : "");
    setting.json = line.json;
    MatchReport report(out, setting);
    ProgressLine progress(err, errIsTerminal, line.gameCount, "games");
    bool allFinished = true;
    for (long long k = 0; k < line.gameCount; ++k) {
        // The seed wraps around as the rack's own seed does.
        const unsigned seed = firstSeed + static_cast<unsigned>(k);
        // Both players are made anew for each game, so no generator state carries over from the
        // game before. The second gets the complement of the seed, for example 4294967290 for 5
        // with a 32-bit unsigned, so that two players of one kind do not draw the same random
        // numbers.
        const std::unique_ptr<Opponent> one = Opponent::make(line.playerOne, line.level, seed);
        const std::unique_ptr<Opponent> two = Opponent::make(line.playerTwo, line.level, ~seed);
        const MatchRecord record = GameMatch::play(line.table, seed, *one, *two);
        // One unfinished game decides the final status, yet the remaining games are still played
        // and counted.
        allFinished = allFinished && record.finished;
        // The game's lines go where the progress line may stand.
        progress.hide();
        report.add(record);
        progress.update(k + 1);
    }
    progress.hide();
    report.finish();
    return allFinished ? success : unfinishedGame;
}

int TableTool::suggest(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    if (refusesTheDefaultRack(line, err)) {
        return defaultRackInstead;
    }
    TableSession session(line.table, line.seed);
    ShotRunner runner(session);
    // Strokes given on the command line are played first, so the suggestion is for the table they
    // lead to.
    const std::vector<ShotResult> results = playAll(runner, line.shots);
    const Game& game = session.game();
    // A finished game prints its own message and still returns success if its last shot came to
    // rest; balls still moving give status 1.
    if (restStatus(results) != success || game.isOver()) {
        out << (game.isOver() ? "no shot: the game is over\n" : "no shot: the balls still move\n");
        return restStatus(results);
    }
    ComputerPlayer::Settings settings;
    // The chooser is told where the runner last left the cue, which is heading 0 when no stroke
    // was given.
    settings.cueHeading = runner.cueHeading();
    const ComputerPlayer::Choice choice = ComputerPlayer(settings).choose(game);
    out << choice.shot.text() << '\n';
    // The suggested shot is not played here, so currentPlayer is still the one who would shoot it.
    out << "expects: " << expectation(choice.expected, game.currentPlayer) << '\n';
    out << "simulations: " << choice.simulations << '\n';
    return success;
}

int TableTool::join(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    NetworkPeer::Settings settings;
    settings.host = line.host;
    settings.port = line.port;
    settings.code = line.code;
    // The joining side is Player 2, so its kind comes from the second player's option; the first
    // player is the host's.
    settings.player = line.playerTwo;
    settings.level = line.level;
    return NetworkPeer::run(settings, out, err);
}
