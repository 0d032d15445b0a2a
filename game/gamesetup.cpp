#include "game/gamesetup.h"

#include "game/fileerrorexception.h"
#include "game/nowhiteballexception.h"
#include "game/rackrandom.h"
#include "game/setupfile.h"
#include "game/setupreader.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <QColor>

#include <cstddef>

namespace {

// Every ball of the default rack: radius and centre height, cm.
constexpr float rackRadius = 2.86f;
constexpr float objectBallWeight = 1.0f;
constexpr int objectBallsPerGroup = 7;

// Colours are made on use: the first table is laid during static
// initialisation, possibly before this file's objects are constructed.
QColor bedColor()
{
    return QColor(0, 80, 0, 255);
}

QColor cushionColor()
{
    return QColor(10, 30, 10, 255);
}

QColor solidColor()
{
    return QColor(50, 0, 0, 255);
}

QColor stripeColor()
{
    return QColor(0, 10, 50, 255);
}

QColor blackColor()
{
    return QColor(0, 0, 0, 255);
}

// A jitter value of the rack, 0 to 0.1 cm.
float drawJitter()
{
    return static_cast<float>(RackRandom::next()) / static_cast<float>(RackRandom::maximum) / 10.0f;
}

Ball objectBall(float x, float y, const QColor& color, int number)
{
    return Ball(Point(x, y, rackRadius), rackRadius, objectBallWeight, color, number);
}

} // namespace

GameSetup::GameSetup(const std::string& fileName) : fileName(fileName) {}

Ball GameSetup::defaultWhiteBall()
{
    return whiteBallAt(Point(-58.42f, 0.0f, rackRadius));
}

Ball GameSetup::whiteBallAt(const Point& centre)
{
    return Ball(centre, rackRadius, 1.09f, QColor(200, 200, 200, 255), 0);
}

void GameSetup::load(std::vector<Ball>& balls, std::vector<Cuboid>& cuboids)
{
    buildDefaultTable(cuboids);
    countOfStripes = 0;
    countOfSolids = 0;
    const std::size_t firstFileBall = balls.size();
    try {
        // Anything but a regular file is treated as missing: a FIFO or a
        // device could block the game or never end.
        SetupFile file(fileName);
        if (!file.isOpen()) {
            throw fileErrorException("File not found");
        }
        readFile(file.stream(), balls, cuboids);
    } catch (const noWhiteBallException&) {
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(firstFileBall), balls.end());
        buildDefaultRack(balls);
    } catch (...) {
        buildDefaultRack(balls);
    }
}

void GameSetup::readFile(std::istream& file, std::vector<Ball>& balls, std::vector<Cuboid>& cuboids)
{
    bool whiteSeen = false;
    SetupReader reader(file);
    SetupReader::Entry entry;
    while (reader.next(entry)) {
        const SetupLine& line = entry.line;
        if (line.kind == SetupLine::Kind::Ball) {
            balls.push_back(line.toBall());
            whiteSeen = whiteSeen || line.id == 0;
            countBall(line.id);
        } else if (line.kind == SetupLine::Kind::Cuboid) {
            cuboids.push_back(line.toCuboid());
        }
    }
    if (!whiteSeen) {
        throw noWhiteBallException();
    }
}

void GameSetup::countBall(int id)
{
    // The black ball and numbers outside 0 to 15 belong to neither group.
    if (id >= 1 && id <= 7) {
        ++countOfSolids;
    } else if (id >= 9 && id <= 15) {
        ++countOfStripes;
    }
}

void GameSetup::buildDefaultTable(std::vector<Cuboid>& cuboids)
{
    // The bed's top face lies at z = -1, below the resting balls; the
    // cushions' inner faces bound the playing area, and their gaps are the
    // six pockets.
    cuboids.push_back(Cuboid(Point(-126.84f, -68.42f, -11.0f), Vector(253.68f, 0.0f, 0.0f),
                             Vector(0.0f, 136.84f, 0.0f), Vector(0.0f, 0.0f, 10.0f), bedColor()));
    const Vector endLength(10.0f, 0.0f, 0.0f);
    const Vector endWidth(0.0f, 100.22f, 0.0f);
    const Vector sideLength(102.02f, 0.0f, 0.0f);
    const Vector sideWidth(0.0f, 10.0f, 0.0f);
    const Vector height(0.0f, 0.0f, 7.0f);
    const Point cushionCorners[] = {
        Point(-126.84f, -50.11f, -1.0f), Point(116.84f, -50.11f, -1.0f),
        Point(-108.53f, -68.42f, -1.0f), Point(6.51f, -68.42f, -1.0f),
        Point(-108.53f, 58.42f, -1.0f),  Point(6.51f, 58.42f, -1.0f),
    };
    constexpr int endCushions = 2;
    for (int c = 0; c < 6; ++c) {
        const bool isEnd = c < endCushions;
        cuboids.push_back(Cuboid(cushionCorners[c], isEnd ? endLength : sideLength,
                                 isEnd ? endWidth : sideWidth, height, cushionColor()));
    }
}

void GameSetup::buildDefaultRack(std::vector<Ball>& balls)
{
    balls.push_back(defaultWhiteBall());
    balls.push_back(objectBall(80.0f, 0.0f, blackColor(), 8));
    RackRandom::seed(RackRandom::rackSeed());
    const float a = drawJitter();
    const float b = drawJitter();
    // Rows across the table 5.434 cm apart, centres 5.72 cm apart in a row;
    // the apex ball 9 points at the white ball.
    balls.push_back(objectBall(74.566f, -2.86f + b, solidColor(), 7));
    balls.push_back(objectBall(80.0f, 5.72f + a, solidColor(), 1));
    balls.push_back(objectBall(85.434f, -8.58f - b, solidColor(), 6));
    balls.push_back(objectBall(85.434f, 2.86f, solidColor(), 3));
    balls.push_back(objectBall(90.868f + b, -5.72f, solidColor(), 2));
    balls.push_back(objectBall(90.868f + a, 5.72f, solidColor(), 4));
    balls.push_back(objectBall(90.868f, 11.44f, solidColor(), 5));
    balls.push_back(objectBall(69.132f - a, 0.0f, stripeColor(), 9));
    balls.push_back(objectBall(74.566f, 2.86f, stripeColor(), 12));
    balls.push_back(objectBall(80.0f, -5.72f - b, stripeColor(), 15));
    balls.push_back(objectBall(85.434f, 8.58f + a, stripeColor(), 14));
    balls.push_back(objectBall(85.434f, -2.86f, stripeColor(), 10));
    balls.push_back(objectBall(90.868f, 0.0f, stripeColor(), 13));
    balls.push_back(objectBall(90.868f - b, -11.44f - a, stripeColor(), 11));
    countOfSolids = objectBallsPerGroup;
    countOfStripes = objectBallsPerGroup;
}
