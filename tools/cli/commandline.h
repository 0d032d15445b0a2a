#pragma once

#include "game/computer/computerplayer.h"
#include "game/stroke.h"
#include "view/scenesetup.h"

#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;

// The parsed command line of kestrune-table: a command and its options, as
// CommandSyntax lists them. Options take their value as the next argument
// or after "="; "--" ends the options. An argument of one dash followed by
// a digit or a point, or holding a colon, is never an option, so that a
// negative heading such as -90:50 is a shot.
class CommandLine {
public:
    enum class Command { Help, Version, Check, Shoot, Soak, Render, Play, Suggest, Join };

    // `args` without the program name. Throws UsageError.
    static CommandLine parse(const std::vector<std::string>& args);

    Command command = Command::Help;
    // help: the command to describe; the overview when empty.
    std::string helpTopic;
    // check: the file to report on.
    std::string file;
    // shoot, soak and render: the setup file; the default table and rack
    // without it.
    std::optional<std::string> table;
    // shoot, soak and render: the seed of the rack's jitter instead of the
    // clock; soak also seeds its shots with it.
    std::optional<unsigned> seed;
    bool json = false;
    std::vector<Stroke> shots;
    std::optional<long long> shotCount;
    // render and check: the PNG picture's file (render's -o, check's
    // --render); check and shoot: the SVG drawing's (--svg). Empty: none.
    std::string picture;
    std::string diagram;
    // render: the picture's size in pixels, camera and aiming guide.
    int pictureWidth = defaultPictureWidth;
    int pictureHeight = defaultPictureHeight;
    bool followView = false;
    bool guide = false;
    // play: how many games (at most mostGames), who plays each side, the
    // computer's level.
    static constexpr long long mostGames = 1000000;
    long long gameCount = 1;
    std::string playerOne = "computer";
    std::string playerTwo = "computer";
    int level = ComputerPlayer::strongestLevel;
    // join: the host, its port and the code; playerTwo is who plays.
    std::string host;
    int port = 47800;
    std::string code;

    // The scene's own layout size, pixels.
    static constexpr int defaultPictureWidth = SceneSetup::layoutWidth;
    static constexpr int defaultPictureHeight = SceneSetup::layoutHeight;
    static constexpr int largestPictureSide = 8192;

private:
    void parseHelp(const std::vector<std::string>& rest);
    void parseCheck(QCommandLineParser& parser);
    void parseShoot(QCommandLineParser& parser);
    void parseSoak(QCommandLineParser& parser);
    void parseRender(QCommandLineParser& parser);
    void parsePlay(QCommandLineParser& parser);
    void parseSuggest(QCommandLineParser& parser);
    void parseJoin(QCommandLineParser& parser);
    void parseSize(const std::string& text);
    // The options every playing command shares.
    void parseTableOptions(QCommandLineParser& parser);
};
