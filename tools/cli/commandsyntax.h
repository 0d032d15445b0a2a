#pragma once

#include <QCommandLineOption>
#include <QList>

#include <string>

// What kestrune-table accepts: its commands, each with its synopsis, what
// it does and its options, and the texts of --help, help COMMAND and
// --version made from them. The parser and the help read the same list.
class CommandSyntax {
public:
    struct Command {
        const char* name;
        const char* synopsis;
        std::string summary;
        QList<QCommandLineOption> options;
    };

    static const QList<Command>& commands();
    // The command called `name`, or null.
    static const Command* find(const std::string& name);

    // The synopsis of every command and what each does.
    static std::string usage();
    // One command's synopsis, what it does and each of its options.
    static std::string help(const Command& command);
    // The line after a usage error's message: where the help of the
    // command `name` is, or of them all when `name` is no command.
    static std::string helpPointer(const std::string& name);
    // "kestrune-table VERSION".
    static std::string version();
};
