#include "game/positionfile.h"

#include "game/game.h"
#include "game/gamesetup.h"
#include "game/numbertext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The numbers tried for a file name; the names stay three digits wide up to
// 999 and grow after.
constexpr int lastNumber = 99999;

// Each as the shortest text that reads back as the same float, whatever
// decimal separator the locale has.
void appendReals(std::string& text, std::initializer_list<float> values)
{
    for (const float value : values) {
        text += NumberText::shortest(value);
        text += ' ';
    }
}

void appendColour(std::string& text, const QColor& colour)
{
    text += std::to_string(colour.red()) + ' ' + std::to_string(colour.green()) + ' ' +
            std::to_string(colour.blue());
}

bool writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += std::size_t(wrote);
    }
    // A full disk may only say so when the data reaches it.
    return ::fsync(descriptor) == 0;
}

} // namespace

std::string PositionFile::textOf(const Game& game)
{
    std::string text = "; A position saved by Kestrune. Ball line: x y radius weight red green "
                       "blue number.\n; Cuboid line: corner, three edges, red green blue.\n";
    text += "#balls\n";
    for (const Ball& ball : game.balls) {
        const Point at = ball.getPosition();
        appendReals(text, {at.x, at.y, ball.getRadius(), ball.getWeight()});
        appendColour(text, ball.getColor());
        text += ' ' + std::to_string(ball.getId()) + '\n';
    }
    text += "#cuboids\n";
    for (std::size_t c = GameSetup::defaultCuboidCount; c < game.cuboids.size(); ++c) {
        const Cuboid& box = game.cuboids[c];
        const Point corner = box.getCorner();
        const Vector d1 = box.getDir1();
        const Vector d2 = box.getDir2();
        const Vector d3 = box.getDir3();
        appendReals(text, {corner.x, corner.y, corner.z, d1.x, d1.y, d1.z, d2.x, d2.y, d2.z, d3.x,
                           d3.y, d3.z});
        appendColour(text, box.getColor());
        text += '\n';
    }
    return text;
}

std::string PositionFile::nameFor(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "position-%03d.cfg", number);
    return name;
}

PositionFile::Result PositionFile::save(const Game& game, const std::string& folder)
{
    const std::string text = textOf(game);
    Result result;
    for (int number = 1; number <= lastNumber; ++number) {
        result.name = nameFor(number);
        const std::string path = folder + '/' + result.name;
        // O_EXCL: a file that exists, even one made a moment ago by another
        // program, is never opened, let alone overwritten.
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0 && errno == EEXIST) {
            continue;
        }
        if (descriptor < 0) {
            result.reason = std::strerror(errno);
            return result;
        }
        const bool written = writeAll(descriptor, text);
        const int writeError = errno;
        const bool closed = ::close(descriptor) == 0;
        if (written && closed) {
            result.saved = true;
            return result;
        }
        result.reason = std::strerror(written ? errno : writeError);
        ::unlink(path.c_str());
        return result;
    }
    result.reason = "every name up to " + nameFor(lastNumber) + " is taken";
    return result;
}
