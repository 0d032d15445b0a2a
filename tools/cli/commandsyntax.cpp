/*
 * Holds the table of commands, with their synopses, summaries and options, and makes the texts of
 * the usage, help and version output from it. The same option objects are what CommandLine::parse
 * gives to QCommandLineParser, so an option listed here is both accepted and described. The list
 * is built once, on first use, and is not changed afterwards; callers keep pointers into it. The
 * checks on an option's value are made in CommandLine, so a new option needs an entry here and
 * code there to read it.
 */
#include "tools/cli/commandsyntax.h"

#include "game/game.h"
#include "tools/cli/commandline.h"
#include "view/scenesetup.h"

#include <QStringList>

#include <algorithm>

namespace {

// A plain char pointer: it has to be joined to a std::string or a char would be added to an
// address, which is why the texts below wrap their first piece in std::string.
const char* const program = "kestrune-table";

// The size of the game's scene, "694x559", pixels.
QString layoutSize()
{
    // Taken from the scene's own constants, which are also CommandLine's default picture size, so
    // the help follows when the layout changes.
    return QString::number(SceneSetup::layoutWidth) + QLatin1Char('x') +
           QString::number(SceneSetup::layoutHeight);
}

// The strengths a stroke takes, "1 to 100".
std::string strengthRange()
{
    // Built from the limits in Game, so the help of shoot follows them.
    return std::to_string(Game::weakestStrength) + " to " + std::to_string(Game::strongestStrength);
}

QCommandLineOption tableOption()
{
    // The third argument, the value's name, is what makes an option take a value. parserArguments
    // tests it too, so leaving it out would turn --table into a flag.
    return QCommandLineOption(QStringLiteral("table"),
                              QStringLiteral("the setup file to lay (the default table and rack "
                                             "without it)"),
                              QStringLiteral("FILE"));
}

QCommandLineOption seedOption()
{
    // The upper limit is written out in this text, while parseSeed takes its own from the unsigned
    // type; the two agree where unsigned has 32 bits.
    return QCommandLineOption(
        QStringLiteral("seed"),
        QStringLiteral("seeds the rack's jitter (and the random shots of soak "
                       "and play) instead of the clock, 0 to 4294967295"),
        QStringLiteral("N"));
}

// The name and value are shared by the commands that draw, while the description says what each
// draws. It is read as Latin-1, so it should stay plain ASCII.
QCommandLineOption svgOption(const char* description)
{
    return QCommandLineOption(QStringLiteral("svg"), QString::fromLatin1(description),
                              QStringLiteral("FILE.svg"));
}

QCommandLineOption playerOption(int player)
{
    // The number becomes part of the name, giving player1 and player2, the names parsePlay looks
    // up. The kinds shown here are only text; Opponent decides which are accepted.
    const QString number = QString::number(player);
    return QCommandLineOption(QStringLiteral("player") + number,
                              QStringLiteral("who plays Player ") + number +
                                  QStringLiteral(": the computer (the default), the ghost-ball "
                                                 "aim at the smallest cut, or random shots"),
                              QStringLiteral("computer|ghost|random"));
}

// Every command takes --help, which describes it as help COMMAND does.
QCommandLineOption helpOption()
{
    // Has no value name, so it is a flag. parse asks for "help" and so finds -h as well.
    return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("describes the command and its options"));
}

// Each entry gives the name typed, the synopsis printed after the program's name, the summary and
// the options. The synopses are written by hand, so a changed option must be changed there too.
// The order here is the order in the usage text.
QList<CommandSyntax::Command> makeCommands()
{
    // Commands whose parse method calls parseTableOptions list tableOption and seedOption, since
    // the parser can only be asked for options it was given. Limits that have a constant, such as
    // mostGames, are filled in from it.
    QList<CommandSyntax::Command> commands = {
        {"check",
         "check FILE [--render FILE.png] [--svg FILE.svg]",
         "reports what the game makes of each line of the setup file FILE, what it would lay and "
         "what loads but plays badly; the pictures show the table as laid with every warning "
         "ringed where it applies",
         {QCommandLineOption(QStringLiteral("render"),
                             QStringLiteral("draws the laid table as the game's window does into "
                                            "a PNG picture of ") +
                                 layoutSize() +
                                 QStringLiteral(" pixels (it needs an X display for OpenGL)"),
                             QStringLiteral("FILE.png")),
          svgOption("draws the laid table from above into an SVG drawing")}},
        {"shoot",
         "shoot [--table FILE] [--seed N] [--json] [--svg FILE.svg] HEADING:STRENGTH ...",
         "plays the shots on the table: HEADING in degrees counter-clockwise from +x, STRENGTH " +
             strengthRange() + " as the slider sets it",
         {tableOption(), seedOption(),
          QCommandLineOption(QStringLiteral("json"),
                             QStringLiteral("prints the shots as one JSON object")),
          svgOption("draws every shot from above into an SVG drawing, one panel a shot: each "
                    "ball's start, its path, the contacts, where balls dropped and where they "
                    "rest")}},
        {"play",
         "play [--table FILE] [--seed N] [--games N] [--player1 computer|ghost|random] "
         "[--player2 computer|ghost|random] [--level N] [--json]",
         "plays whole games between two players without a window: game k lays its rack with "
         "seed N + k and ends at its outcome or after 300 shots (unfinished); prints each game as "
         "it ends (its shots, outcome, pots, scratches, longest run and the shoot line that "
         "replays it), then the wins, break-and-runs and decision times; while standard error is "
         "a terminal it shows the progress there; a table file without a white ball is refused "
         "(status 1)",
         {tableOption(), seedOption(),
          QCommandLineOption(QStringLiteral("games"),
                             QStringLiteral("how many games to play, 1 to %1, 1 unless given")
                                 .arg(CommandLine::mostGames),
                             QStringLiteral("N")),
          playerOption(1), playerOption(2),
          QCommandLineOption(QStringLiteral("level"),
                             QStringLiteral("the computer's level, 1 (misses most) to 10 (plays "
                                            "the shot it found, the default)"),
                             QStringLiteral("N")),
          QCommandLineOption(QStringLiteral("json"),
                             QStringLiteral("prints each game as one line of JSON as it ends, "
                                            "then a line {\"summary\": {...}} (JSON Lines)"))}},
        {"join",
         "join HOST[:PORT] CODE [--player computer|ghost|random] [--level N]",
         "plays Player 2 of the game that kestrune --host runs on HOST (port 47800 unless "
         "given), with the code the host shows; prints each shot's line and the table's state "
         "hash, agrees to every restart, and ends when the host leaves",
         {QCommandLineOption(QStringLiteral("player"),
                             QStringLiteral("who plays: the computer (the default), the "
                                            "ghost-ball aim at the smallest cut, or random shots"),
                             QStringLiteral("computer|ghost|random")),
          QCommandLineOption(QStringLiteral("level"),
                             QStringLiteral("the computer's level, 1 (misses most) to 10 (plays "
                                            "the shot it found, the default)"),
                             QStringLiteral("N"))}},
        {"suggest",
         "suggest [--table FILE] [--seed N] [HEADING:STRENGTH ...]",
         "plays the shots, then prints the shot the computer would play next as HEADING:STRENGTH "
         "and what it expects: the balls that drop, who plays next and where the white stops; a "
         "table file without a white ball is refused (status 1)",
         {tableOption(), seedOption()}},
        {"soak",
         "soak [--table FILE] [--seed N] --shots N",
         "plays N random shots and checks the game after each of them; while standard error "
         "is a terminal it shows the progress there",
         {tableOption(), seedOption(),
          QCommandLineOption(QStringLiteral("shots"),
                             QStringLiteral("how many random shots to play"),
                             QStringLiteral("N"))}},
        {"render",
         "render [--table FILE] [--seed N] [--view top|follow] [--size WxH] [--guide] "
         "[HEADING:STRENGTH ...] -o FILE.png",
         "draws the table as the game's window does, after playing the shots, into a PNG picture "
         "(it needs an X display for OpenGL: run it under xvfb-run where there is none)",
         {tableOption(), seedOption(),
          QCommandLineOption(QStringLiteral("view"),
                             QStringLiteral("the camera: top (from above, as the game starts) or "
                                            "follow (behind the white ball along the aim)"),
                             QStringLiteral("top|follow")),
          QCommandLineOption(QStringLiteral("size"),
                             QStringLiteral("the picture's width and height in pixels, ") +
                                 layoutSize() + QStringLiteral(" unless given"),
                             QStringLiteral("WxH")),
          QCommandLineOption(QStringLiteral("guide"),
                             QStringLiteral("draws the aiming guide of the next shot over the "
                                            "table, as the game's G key shows it")),
          QCommandLineOption(
              QStringList{QStringLiteral("o"), QStringLiteral("output")},
              QStringLiteral("the PNG file to write; - writes the picture to standard "
                             "output"),
              QStringLiteral("FILE.png"))}},
    };
    // Added in one place so that no command can lack --help, and at the end so that it comes last
    // in each list of options.
    for (CommandSyntax::Command& command : commands) {
        command.options.append(helpOption());
    }
    return commands;
}

// "--name VALUE" or "--name" (and "-n, " before it for a short name).
QString optionTitle(const QCommandLineOption& option)
{
    // Names keep the order they were declared in: the option o, output with the value FILE.png
    // gives "-o, --output FILE.png", and the help flag gives "-h, --help".
    QStringList names;
    for (const QString& name : option.names()) {
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    QString title = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        title += QLatin1Char(' ') + option.valueName();
    }
    return title;
}

// `text` broken at spaces into lines of at most 79 characters, each after
// `indent`.
std::string wrapped(const std::string& text, const std::string& indent)
{
    // The width includes the indent, so a summary indented by 4 has 75 columns for its words.
    // Lengths are counted in bytes, which equal columns for ASCII text.
    constexpr std::size_t width = 79;
    std::string result;
    std::string line = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        // The last word has no space after it and ends with the text.
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        // Breaks only when the line already holds a word, so a word longer than the width gets a
        // line to itself, uncut. The 1 is the space between: a line of 70 takes a word of 8,
        // making 79, but a word of 9 starts a new line.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            result += line + '\n';
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
        // Steps over the space; after the last word this lies past the end and stops the loop.
        start = end + 1;
    }
    // The line being filled has not been added yet. For an empty text this gives the indent and a
    // newline.
    return result + line + '\n';
}

std::string commandLines(const char* first)
{
    std::string text;
    // The first line starts with the caller's text and the later ones with blanks.
    const char* lead = first;
    for (const CommandSyntax::Command& command : CommandSyntax::commands()) {
        text += std::string(lead) + program + ' ' + command.synopsis + '\n';
        // Seven spaces, as wide as "usage: ", so that the program names line up. A different first
        // text needs a different width here.
        lead = "       ";
    }
    // help, --help and --version are not entries of the list, because CommandLine::parse handles
    // them before it looks a command up, so their lines are added by hand.
    text += std::string(lead) + program + " help [COMMAND]\n";
    text += std::string(lead) + program + " --help | --version\n";
    return text;
}

} // namespace

const QList<CommandSyntax::Command>& CommandSyntax::commands()
{
    // Built at the first call and kept until the program ends. The pointers find returns stay
    // valid because the list is const and does not move its entries.
    static const QList<Command> list = makeCommands();
    return list;
}

const CommandSyntax::Command* CommandSyntax::find(const std::string& name)
{
    const QList<Command>& list = commands();
    // The whole name must match, in the same case. "help" is not in the list, so it gives null
    // like an unknown name, and callers have to treat it beforehand.
    const auto found = std::find_if(
        list.begin(), list.end(), [&name](const Command& command) { return command.name == name; });
    return found == list.end() ? nullptr : &*found;
}

std::string CommandSyntax::usage()
{
    // The synopses come first as a block, then each command's name with its summary under it, both
    // in list order. Options are left to help, as the closing lines say.
    std::string text = commandLines("usage: ");
    text += '\n';
    for (const Command& command : commands()) {
        text += std::string(command.name) + '\n' + wrapped(command.summary, "    ");
    }
    text += '\n' + wrapped(std::string("'") + program +
                               " help COMMAND' lists a command's options. Exit status 2 is a "
                               "usage error or an unreadable file.",
                           "");
    return text;
}

std::string CommandSyntax::help(const Command& command)
{
    // The synopsis is not wrapped, while the summary is, without an indent.
    std::string text = std::string("usage: ") + program + ' ' + command.synopsis + "\n\n" +
                       wrapped(command.summary, "");
    if (!command.options.isEmpty()) {
        text += "\noptions:\n";
    }
    for (const QCommandLineOption& option : command.options) {
        // The description is set four columns deeper than the option's title, so the titles stand
        // out.
        text += "  " + optionTitle(option).toStdString() + '\n' +
                wrapped(option.description().toStdString(), "      ");
    }
    return text;
}

std::string CommandSyntax::helpPointer(const std::string& name)
{
    // Takes any text: "soak" is pointed to its own help, while an empty or misspelt name gets the
    // general pointer, so no command is suggested that help would refuse.
    if (find(name)) {
        return std::string("Run '") + program + " help " + name + "' for its usage and options.\n";
    }
    return std::string("Run '") + program +
           " help' for the commands and 'help COMMAND' for one's options.\n";
}

std::string CommandSyntax::version()
{
    // Ends with a newline, as the other texts here do, so the caller can print it as it is.
    return std::string(program) + ' ' + KESTRUNE_VERSION + '\n';
}
