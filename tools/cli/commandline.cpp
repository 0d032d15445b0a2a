/*
 * Turns the program's arguments into one filled CommandLine, or throws UsageError at the first
 * thing that does not fit. The command's entry in CommandSyntax decides which options
 * QCommandLineParser is given; parserArguments sorts the arguments first, so that negative
 * headings are not read as options. One parse method per command then reads the parser's answers,
 * checks their ranges and stores them. The helpers in the anonymous namespace turn single texts
 * into seeds, counts, levels, players and strokes. Fields whose options were not given keep the
 * defaults set in the class.
 */
#include "tools/cli/commandline.h"

#include "game/computer/computerplayer.h"
#include "game/numbertext.h"
#include "game/stroke.h"
#include "tools/cli/commandsyntax.h"
#include "tools/io/outputfile.h"
#include "tools/io/usageerror.h"
#include "tools/play/opponent.h"

#include <QCommandLineParser>
#include <QStringList>

#include <limits>

namespace {

// A HEADING:STRENGTH argument; a usage error when it is not one.
Stroke strokeArgument(const std::string& text)
{
    std::string problem;
    const std::optional<Stroke> stroke = Stroke::parse(text, problem);
    if (!stroke) {
        throw UsageError(problem);
    }
    return *stroke;
}

// Arguments are taken as text in the local 8-bit encoding. singleValue and positionalArguments go
// back with toLocal8Bit, so file names must pass through this pair and not through UTF-8.
QString toQString(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

// No option of the tool is a digit or a point or holds a colon, so such an
// argument is a shot or a value even when it starts with a dash, as a
// negative heading (-90:50) does.
bool looksLikeNumber(const std::string& arg)
{
    // The second dash keeps "--svg=a:b.svg" an option in spite of its colon, while "-90:50" and
    // "-.5" go on to the test below.
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') {
        return false;
    }
    const char second = arg[1];
    return (second >= '0' && second <= '9') || second == '.' || arg.find(':') != std::string::npos;
}

// Takes the name without its dashes and matches short and long names alike, so "o" and "output"
// find the same option. The pointer is into command.options and lasts only as long as that list
// does.
const QCommandLineOption* findOption(const CommandSyntax::Command& command, const QString& name)
{
    for (const QCommandLineOption& option : command.options) {
        if (option.names().contains(name)) {
            return &option;
        }
    }
    return nullptr;
}

// QCommandLineParser reads every argument that starts with a dash as an
// option, so the arguments that look like numbers are handed to it after
// "--", in their order, with the options and their values before. An
// option that takes a value keeps the next argument as its value, whatever
// it looks like.
QStringList parserArguments(const std::vector<std::string>& args,
                            const CommandSyntax::Command& command)
{
    // QCommandLineParser takes the first entry for the program's name and does not parse it.
    // args[0] is the command's name, so the loop below starts at 1.
    QStringList options{QStringLiteral("kestrune-table")};
    QStringList positional;
    // For example, shoot -90:50 --seed 7 comes out as kestrune-table --seed 7 -- -90:50: the seed
    // stays with its option and the shot lands behind the dashes.
    for (std::size_t a = 1; a < args.size(); ++a) {
        const std::string& arg = args[a];
        if (arg == "--") {
            // What follows "--" is positional even when it looks like an option. The first ++a
            // steps over the "--" itself, since the returned list gets one of its own.
            for (++a; a < args.size(); ++a) {
                positional.append(toQString(args[a]));
            }
            break;
        }
        if (arg.empty() || arg[0] != '-' || looksLikeNumber(arg)) {
            positional.append(toQString(arg));
            continue;
        }
        options.append(toQString(arg));
        // Without "=" this is npos, and the substr below then takes the whole argument as the
        // name.
        const std::string::size_type equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const QCommandLineOption* option =
            findOption(command, toQString(name.substr(name.find_first_not_of('-'))));
        // A name the command does not list has already been copied to the options; the parser
        // judges it, and parserError words the refusal.
        if (!option) {
            continue;
        }
        const bool takesValue = !option->valueName().isEmpty();
        // Stops --json=yes with a message that names the option alone, without the value.
        if (!takesValue && equals != std::string::npos) {
            throw UsageError("option " + name + " takes no value");
        }
        if (takesValue && equals == std::string::npos) {
            if (a + 1 == args.size()) {
                throw UsageError("option " + name + " needs a value");
            }
            // The value moves along with its option, and ++a keeps the loop from sorting it again.
            // Otherwise the 7 of --seed 7 would end up among the shots.
            options.append(toQString(args[++a]));
        }
    }
    return options + QStringList{QStringLiteral("--")} + positional;
}

std::string parserError(const QCommandLineParser& parser, const char* command)
{
    // Unknown options are worded here so that the message can name the command: check --seed 7
    // gives "unknown option '--seed' for check". The parser returns the names without dashes, so
    // these are put back by the name's length.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return "unknown option '" + (dashes + name).toStdString() + "' for " + command;
    }
    // The parser's own sentence ("Missing value after '--seed'."), worded
    // as the tool's other messages are.
    std::string text = parser.errorText().toStdString();
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = char(text[0] - 'A' + 'a');
    }
    return text;
}

// The option's single value; none when it is not given. Throws when it is
// given twice or empty.
std::optional<std::string> singleValue(const QCommandLineParser& parser, const QString& name)
{
    // The parser gathers values under all names of an option, so -o a.png --output b.png counts as
    // given twice.
    const QStringList values = parser.values(name);
    if (values.isEmpty()) {
        return std::nullopt;
    }
    if (values.size() > 1) {
        throw UsageError("option --" + name.toStdString() + " is given twice");
    }
    // Catches --seed= as well as an empty argument after --seed, so callers never need to test a
    // returned value for emptiness.
    if (values.first().isEmpty()) {
        throw UsageError("option --" + name.toStdString() + " needs a value");
    }
    return values.first().toLocal8Bit().toStdString();
}

// check and shoot print their report on standard output, so a picture of
// theirs needs a file of its own. Empty when the option is not given.
std::string fileBesideReport(const QCommandLineParser& parser, const QString& name,
                             const char* command)
{
    // singleValue refuses an empty value, so an empty string here can only mean that the option
    // was left out.
    const std::string file = singleValue(parser, name).value_or(std::string());
    if (file == OutputFile::standardOutput) {
        throw UsageError("--" + name.toStdString() + " " + file + ": standard output holds " +
                         command + "'s report, so name a file (./- for one called -)");
    }
    return file;
}

unsigned parseSeed(const std::string& text)
{
    const std::optional<long long> seed = NumberText::toInteger(text);
    // The comparison is made in long long, which holds the whole range of a 32-bit unsigned:
    // 4294967295 passes and 4294967296 is refused before the cast could wrap it to 0.
    if (!seed || *seed < 0 || *seed > std::numeric_limits<unsigned>::max()) {
        throw UsageError("--seed '" + text + "' is not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<unsigned>::max()));
    }
    return static_cast<unsigned>(*seed);
}

long long parseShotCount(const std::string& text)
{
    const std::optional<long long> count = NumberText::toInteger(text);
    // Zero shots are accepted; only a negative count or text that is no integer is refused.
    if (!count || *count < 0) {
        throw UsageError("--shots '" + text + "' is not a whole number of shots");
    }
    return *count;
}

long long parseGameCount(const std::string& text)
{
    const std::optional<long long> count = NumberText::toInteger(text);
    // The bounds are inclusive, and the help text of --games prints the same mostGames, so both
    // change together.
    if (!count || *count < 1 || *count > CommandLine::mostGames) {
        throw UsageError("--games '" + text + "' is not a whole number of games from 1 to " +
                         std::to_string(CommandLine::mostGames));
    }
    return *count;
}

int parseLevel(const std::string& text)
{
    const std::optional<long long> level = NumberText::toInteger(text);
    // The limits come from ComputerPlayer, and being checked here they make the narrowing to int
    // below lossless.
    if (!level || *level < ComputerPlayer::weakestLevel ||
        *level > ComputerPlayer::strongestLevel) {
        throw UsageError("--level '" + text + "' is not a whole number from " +
                         std::to_string(ComputerPlayer::weakestLevel) + " to " +
                         std::to_string(ComputerPlayer::strongestLevel));
    }
    return static_cast<int>(*level);
}

std::string parsePlayer(const QCommandLineParser& parser, const QString& name)
{
    const std::optional<std::string> kind = singleValue(parser, name);
    if (!kind) {
        return "computer";
    }
    // Makes an opponent only to learn whether the kind is known, then drops it. The level and seed
    // passed are fillers, and the name alone is returned, so --level and the player options can be
    // read in either order.
    if (!Opponent::make(*kind, ComputerPlayer::strongestLevel, 0)) {
        throw UsageError("--" + name.toStdString() + " '" + *kind + "' is not one of " +
                         Opponent::kinds());
    }
    return *kind;
}

std::vector<std::string> positionalArguments(const QCommandLineParser& parser)
{
    std::vector<std::string> arguments;
    for (const QString& argument : parser.positionalArguments()) {
        arguments.push_back(argument.toLocal8Bit().toStdString());
    }
    return arguments;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    // Starts from the class's defaults; the parse methods below overwrite only what the arguments
    // give.
    CommandLine line;
    if (args.empty()) {
        throw UsageError("no command given");
    }
    const std::string& name = args.front();
    // These forms and the word help are handled before the lookup because CommandSyntax does not
    // list them as commands.
    if (name == "--help" || name == "-h") {
        line.command = Command::Help;
        return line;
    }
    if (name == "--version" || name == "-v") {
        line.command = Command::Version;
        return line;
    }
    if (name == "help") {
        line.parseHelp(std::vector<std::string>(args.begin() + 1, args.end()));
        return line;
    }
    const CommandSyntax::Command* syntax = CommandSyntax::find(name);
    if (!syntax) {
        throw UsageError("unknown command '" + name + "'");
    }
    QCommandLineParser parser;
    // Only this command's options are known to the parser, so another command's option is refused
    // as unknown.
    parser.addOptions(syntax->options);
    if (!parser.parse(parserArguments(args, *syntax))) {
        throw UsageError(parserError(parser, syntax->name));
    }
    // Tested before the command's own checks, so check --help works without a FILE. Errors in the
    // options themselves are still thrown first.
    if (parser.isSet(QStringLiteral("help"))) {
        line.command = Command::Help;
        line.helpTopic = name;
        return line;
    }
    if (name == "check") {
        line.parseCheck(parser);
    } else if (name == "shoot") {
        line.parseShoot(parser);
    } else if (name == "soak") {
        line.parseSoak(parser);
    } else if (name == "play") {
        line.parsePlay(parser);
    } else if (name == "suggest") {
        line.parseSuggest(parser);
    } else if (name == "join") {
        line.parseJoin(parser);
    } else {
        // Only render is left here, since find has refused names that are not listed. A command
        // added to CommandSyntax needs its own branch above, or it would be parsed as render.
        line.parseRender(parser);
    }
    return line;
}

void CommandLine::parseHelp(const std::vector<std::string>& rest)
{
    command = Command::Help;
    if (rest.size() > 1) {
        throw UsageError("help takes one COMMAND, got also '" + rest[1] + "'");
    }
    // "help help" is the overview, which describes help itself.
    if (!rest.empty() && rest.front() != "help") {
        // Checked here so that helpTopic, when it is not empty, names a listed command.
        if (!CommandSyntax::find(rest.front())) {
            throw UsageError("unknown command '" + rest.front() + "'");
        }
        helpTopic = rest.front();
    }
}

void CommandLine::parseCheck(QCommandLineParser& parser)
{
    command = Command::Check;
    const std::vector<std::string> arguments = positionalArguments(parser);
    if (arguments.empty()) {
        throw UsageError("check needs a FILE");
    }
    if (arguments.size() > 1) {
        throw UsageError("check takes one FILE, got also '" + arguments[1] + "'");
    }
    file = arguments.front();
    // Either file may be left out, and both may be given; each is refused when it names standard
    // output, which carries the report.
    picture = fileBesideReport(parser, QStringLiteral("render"), "check");
    diagram = fileBesideReport(parser, QStringLiteral("svg"), "check");
}

void CommandLine::parseShoot(QCommandLineParser& parser)
{
    command = Command::Shoot;
    parseTableOptions(parser);
    json = parser.isSet(QStringLiteral("json"));
    diagram = fileBesideReport(parser, QStringLiteral("svg"), "shoot");
    // The shots keep the order they were typed in, and the first bad one ends the parse. No shot
    // at all is accepted.
    for (const std::string& argument : positionalArguments(parser)) {
        shots.push_back(strokeArgument(argument));
    }
}

void CommandLine::parseSoak(QCommandLineParser& parser)
{
    command = Command::Soak;
    parseTableOptions(parser);
    const std::vector<std::string> arguments = positionalArguments(parser);
    if (!arguments.empty()) {
        throw UsageError("soak takes no argument '" + arguments.front() + "'");
    }
    const std::optional<std::string> count = singleValue(parser, QStringLiteral("shots"));
    // The parser has no notion of a required option, so its absence is caught here.
    if (!count) {
        throw UsageError("soak needs --shots N");
    }
    shotCount = parseShotCount(*count);
}

void CommandLine::parseRender(QCommandLineParser& parser)
{
    command = Command::Render;
    parseTableOptions(parser);
    guide = parser.isSet(QStringLiteral("guide"));
    for (const std::string& argument : positionalArguments(parser)) {
        shots.push_back(strokeArgument(argument));
    }
    if (const std::optional<std::string> view = singleValue(parser, QStringLiteral("view"))) {
        if (*view != "top" && *view != "follow") {
            throw UsageError("--view '" + *view + "' is neither top nor follow");
        }
        // Only top and follow get this far, so one comparison settles the flag; without --view it
        // stays false, the view from above.
        followView = *view == "follow";
    }
    if (const std::optional<std::string> size = singleValue(parser, QStringLiteral("size"))) {
        parseSize(*size);
    }
    // Looking up the long name also finds a file given with -o. Unlike check and shoot, this
    // command does not go through fileBesideReport, so "-" is accepted as the file.
    const std::optional<std::string> file = singleValue(parser, QStringLiteral("output"));
    if (!file) {
        throw UsageError("render needs -o FILE.png");
    }
    picture = *file;
}

void CommandLine::parsePlay(QCommandLineParser& parser)
{
    command = Command::Play;
    parseTableOptions(parser);
    const std::vector<std::string> arguments = positionalArguments(parser);
    if (!arguments.empty()) {
        throw UsageError("play takes no argument '" + arguments.front() + "'");
    }
    json = parser.isSet(QStringLiteral("json"));
    if (const std::optional<std::string> count = singleValue(parser, QStringLiteral("games"))) {
        gameCount = parseGameCount(*count);
    }
    if (const std::optional<std::string> text = singleValue(parser, QStringLiteral("level"))) {
        level = parseLevel(*text);
    }
    // Each side is chosen by itself, but both share the one level read above.
    playerOne = parsePlayer(parser, QStringLiteral("player1"));
    playerTwo = parsePlayer(parser, QStringLiteral("player2"));
}

void CommandLine::parseJoin(QCommandLineParser& parser)
{
    command = Command::Join;
    const std::vector<std::string> arguments = positionalArguments(parser);
    if (arguments.size() != 2) {
        throw UsageError("join takes HOST[:PORT] and CODE");
    }
    host = arguments[0];
    code = arguments[1];
    const std::string::size_type colon = host.rfind(':');
    // Only a single colon splits off a port: "table:5000" gives host "table" and port 5000. A host
    // with several colons, such as the IPv6 address ::1, is kept whole and the port keeps its
    // default.
    if (colon != std::string::npos && host.find(':') == colon) {
        const std::optional<long long> value = NumberText::toInteger(host.substr(colon + 1));
        if (!value || *value < 1 || *value > 65535) {
            throw UsageError("join: '" + host + "' has no port from 1 to 65535");
        }
        port = static_cast<int>(*value);
        host.erase(colon);
    }
    // Tested after the split, so that ":5000" is refused as well as an empty argument.
    if (host.empty()) {
        throw UsageError("join: no host given");
    }
    if (const std::optional<std::string> text = singleValue(parser, QStringLiteral("level"))) {
        level = parseLevel(*text);
    }
    // The joining side is Player 2, so --player fills playerTwo and playerOne is left alone.
    playerTwo = parsePlayer(parser, QStringLiteral("player"));
}

void CommandLine::parseSuggest(QCommandLineParser& parser)
{
    command = Command::Suggest;
    parseTableOptions(parser);
    // These are the shots to play before the suggestion is made, and there may be none.
    for (const std::string& argument : positionalArguments(parser)) {
        shots.push_back(strokeArgument(argument));
    }
}

void CommandLine::parseSize(const std::string& text)
{
    // "800x600" splits at index 3 into 800 and 600. Without an x the width is the whole text and
    // the height is none, so "800" fails the check below.
    const std::string::size_type cross = text.find('x');
    const std::optional<long long> width = NumberText::toInteger(text.substr(0, cross));
    const std::optional<long long> height =
        cross == std::string::npos ? std::nullopt : NumberText::toInteger(text.substr(cross + 1));
    const auto fits = [](std::optional<long long> side) {
        // Tests for a value before reading it, which also lets the casts below dereference both
        // sides once they fit.
        return side && *side >= 1 && *side <= largestPictureSide;
    };
    if (!fits(width) || !fits(height)) {
        throw UsageError("--size '" + text + "' is not WIDTHxHEIGHT, each 1 to " +
                         std::to_string(largestPictureSide) + " pixels");
    }
    pictureWidth = static_cast<int>(*width);
    pictureHeight = static_cast<int>(*height);
}

void CommandLine::parseTableOptions(QCommandLineParser& parser)
{
    // Stays empty without --table, which stands for the default table and rack. Commands that call
    // this method must list both table and seed in CommandSyntax.
    table = singleValue(parser, QStringLiteral("table"));
    if (const std::optional<std::string> text = singleValue(parser, QStringLiteral("seed"))) {
        seed = parseSeed(*text);
    }
}
