/*
 * Turns the program's arguments into a CommandLine, or throws UsageError at the first one that
 * does not fit. parse takes the command's name and passes the remaining arguments to that
 * command's own method, which reads them to the end and fills the public fields. They all work on
 * one Arguments object, a cursor that moves forward only, so whatever one method takes is gone for
 * the next. For an option, splitOption has to run before name, value or refuseValue, which work on
 * what it stored.
 */
#include "tools/commandline.h"

#include "tools/numbertext.h"
#include "tools/usageerror.h"

#include <cstddef>
#include <limits>
#include <utility>

// The arguments still to read, with the value of an option written as
// "--name=value" split off.
class CommandLine::Arguments {
public:
    // Keeps a reference, not a copy: the vector has to outlive this object. In return the strings
    // that take() hands out stay valid while later arguments are read.
    explicit Arguments(const std::vector<std::string>& args) : args(args) {}

    bool atEnd() const { return next >= args.size(); }
    // Does not check the range, so atEnd() has to be false before each call.
    const std::string& take() { return args[next++]; }

    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "--seed" is an option, "-90:50" is not.
    static bool isOption(const std::string& arg) { return arg.rfind("--", 0) == 0; }

    // Splits "--name=value"; the value then comes from the argument itself.
    void splitOption(const std::string& arg)
    {
        // Only the first "=" separates: "--table=a=b" gives the name "--table" and the value
        // "a=b".
        const std::string::size_type equals = arg.find('=');
        optionName = arg.substr(0, equals);
        if (equals == std::string::npos) {
            // Clears what the previous option left; otherwise "--seed=7 --json" would make
            // refuseValue reject --json.
            inlineValue.reset();
        } else {
            inlineValue = arg.substr(equals + 1);
        }
    }
    const std::string& name() const { return optionName; }

    std::string value()
    {
        // A value after "=" wins, even an empty one: "--seed=" is refused and does not take the
        // next argument. Without "=" the next argument is used up as the value, whatever it starts
        // with.
        std::string text;
        if (inlineValue) {
            text = *inlineValue;
        } else if (!atEnd()) {
            text = take();
        }
        if (text.empty()) {
            throw UsageError("option " + optionName + " needs a value");
        }
        return text;
    }
    void refuseValue() const
    {
        if (inlineValue) {
            throw UsageError("option " + optionName + " takes no value");
        }
    }

private:
    const std::vector<std::string>& args;
    std::size_t next = 0;
    std::string optionName;
    std::optional<std::string> inlineValue;
};

namespace {

// The value is parsed before this is called, so for "--seed 1 --seed x" the message is about the
// bad x, not about the repetition.
template <typename T> void setOnce(std::optional<T>& field, T value, const std::string& name)
{
    if (field) {
        throw UsageError("option " + name + " is given twice");
    }
    field = std::move(value);
}

unsigned parseSeed(const std::string& text)
{
    const std::optional<long long> seed = NumberText::toInteger(text);
    // The comparison is made in long long, which also holds values beyond unsigned: with 32 bits
    // 4294967295 passes and 4294967296 is refused instead of wrapping to 0. After it the cast
    // below loses nothing.
    if (!seed || *seed < 0 || *seed > std::numeric_limits<unsigned>::max()) {
        throw UsageError("--seed '" + text + "' is not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<unsigned>::max()));
    }
    return static_cast<unsigned>(*seed);
}

long long parseShotCount(const std::string& text)
{
    const std::optional<long long> count = NumberText::toInteger(text);
    // Zero is accepted; only negative numbers and text that gives no integer are refused.
    if (!count || *count < 0) {
        throw UsageError("--shots '" + text + "' is not a whole number of shots");
    }
    return *count;
}

} // namespace

const char* CommandLine::usage()
{
    return "usage: kestrune-table check FILE\n"
           "       kestrune-table shoot [--table FILE] [--seed N] [--json] HEADING:STRENGTH ...\n"
           "       kestrune-table soak [--table FILE] [--seed N] --shots N\n"
           "\n"
           "check   reports what the game makes of each line of the setup file FILE\n"
           "shoot   plays the shots on the table of FILE (the default table and rack\n"
           "        without --table): HEADING in degrees counter-clockwise from +x,\n"
           "        STRENGTH 1 to 100 as the slider sets it\n"
           "soak    plays N random shots and checks the game after each of them\n"
           "--seed  seeds the rack's jitter (and soak's shots) instead of the clock\n"
           "--json  prints the shots as one JSON object\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args)
{
    CommandLine line;
    Arguments arguments(args);
    if (arguments.atEnd()) {
        throw UsageError("no command given");
    }
    const std::string command = arguments.take();
    // Returns without looking at any arguments that follow.
    if (command == "help" || command == "--help" || command == "-h") {
        line.command = Command::Help;
    } else if (command == "check") {
        line.parseCheck(arguments);
    } else if (command == "shoot") {
        line.parseShoot(arguments);
    } else if (command == "soak") {
        line.parseSoak(arguments);
    } else {
        throw UsageError("unknown command '" + command + "'");
    }
    return line;
}

void CommandLine::parseCheck(Arguments& arguments)
{
    command = Command::Check;
    while (!arguments.atEnd()) {
        const std::string& arg = arguments.take();
        if (Arguments::isOption(arg)) {
            throw UsageError("unknown option '" + arg + "' for check");
        }
        // An empty `file` means that none was given yet, so an empty argument counts as no FILE
        // and ends in the error below.
        if (!file.empty()) {
            throw UsageError("check takes one FILE, got also '" + arg + "'");
        }
        file = arg;
    }
    if (file.empty()) {
        throw UsageError("check needs a FILE");
    }
}

void CommandLine::parseShoot(Arguments& arguments)
{
    command = Command::Shoot;
    while (!arguments.atEnd()) {
        const std::string& arg = arguments.take();
        if (!Arguments::isOption(arg)) {
            // Shots may stand before, between or after the options; they are kept in the order
            // given.
            shots.push_back(ShotRequest::parse(arg));
            continue;
        }
        arguments.splitOption(arg);
        if (arguments.name() == "--json") {
            arguments.refuseValue();
            // A flag, so giving it twice does no harm, unlike the options that go through setOnce.
            json = true;
        } else if (!parseTableOption(arguments.name(), arguments)) {
            throw UsageError("unknown option '" + arguments.name() + "' for shoot");
        }
    }
}

void CommandLine::parseSoak(Arguments& arguments)
{
    command = Command::Soak;
    while (!arguments.atEnd()) {
        const std::string& arg = arguments.take();
        if (!Arguments::isOption(arg)) {
            throw UsageError("soak takes no argument '" + arg + "'");
        }
        arguments.splitOption(arg);
        if (arguments.name() == "--shots") {
            setOnce(shotCount, parseShotCount(arguments.value()), arguments.name());
        } else if (!parseTableOption(arguments.name(), arguments)) {
            throw UsageError("unknown option '" + arguments.name() + "' for soak");
        }
    }
    // Tests whether the option was given, not its value: "--shots 0" passes.
    if (!shotCount) {
        throw UsageError("soak needs --shots N");
    }
}

// Takes the option's value only once the name has matched. On false nothing was read or set, and
// the caller can report the option as unknown.
bool CommandLine::parseTableOption(const std::string& name, Arguments& arguments)
{
    if (name == "--table") {
        setOnce(table, arguments.value(), name);
    } else if (name == "--seed") {
        setOnce(seed, parseSeed(arguments.value()), name);
    } else {
        return false;
    }
    return true;
}
