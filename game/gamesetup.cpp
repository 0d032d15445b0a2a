#include "game/gamesetup.h"

#include "game/fileerrorexception.h"
#include "game/nowhiteballexception.h"
#include "game/rackrandom.h"
#include "game/setupfile/setupfile.h"
#include "game/setupfile/setupreader.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <QColor>

#include <cstddef>
#include <sstream>

namespace {

constexpr float rackRadius = Ball::standardRadius;

// The default table, cm. The cushions are this thick and stand from the
// bed's top face (z = -1, below the resting balls) to z = 6; their inner
// faces bound the playing area. The end cushions stop short of the corners
// at |y| = 50.11 and the side cushions at |x| = 108.53 (the corner
// pockets); the side cushions leave |x| < 6.51 open (the middle pockets).
constexpr float cushionThickness = 10.0f;
constexpr float bedThickness = 10.0f;
constexpr float cushionHeight = 7.0f;
constexpr float bedTop = -1.0f;
constexpr float endCushionHalfWidth = 50.11f;
constexpr float sideCushionOuterX = 108.53f;
constexpr float sidePocketHalfWidth = 6.51f;
constexpr float tableHalfLength = Ball::halfLength + cushionThickness;
constexpr float tableHalfWidth = Ball::halfWidth + cushionThickness;
constexpr float sideCushionLength = sideCushionOuterX - sidePocketHalfWidth;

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
    return Ball(Point(x, y, rackRadius), rackRadius, GameSetup::objectBallWeight, color, number);
}

} // namespace

GameSetup::GameSetup(const std::string& fileName) : fileName(fileName) {}

Ball GameSetup::defaultWhiteBall()
{
    return whiteBallAt(Point(whiteSpotX, 0.0f, rackRadius));
}

Ball GameSetup::whiteBallAt(const Point& centre)
{
    return Ball(centre, rackRadius, whiteWeight, QColor(200, 200, 200, 255), Ball::whiteNumber);
}

void GameSetup::load(std::vector<Ball>& balls, std::vector<Cuboid>& cuboids)
{
    buildDefaultTable(cuboids);
    countOfStripes = 0;
    countOfSolids = 0;
    const std::size_t firstFileBall = balls.size();
    try {
        if (text) {
            std::istringstream given(*text);
            readFile(given, balls, cuboids);
            return;
        }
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
    if (Ball::isSolidNumber(id)) {
        ++countOfSolids;
    } else if (Ball::isStripeNumber(id)) {
        ++countOfStripes;
    }
}

void GameSetup::buildDefaultTable(std::vector<Cuboid>& cuboids)
{
    // Every value below is the same float as the layout's own figures
    // (-126.84, 253.68, 100.22, 102.02, ...); the static checks say so.
    static_assert(-tableHalfLength == -126.84f && 2.0f * tableHalfLength == 253.68f);
    static_assert(-tableHalfWidth == -68.42f && 2.0f * tableHalfWidth == 136.84f);
    static_assert(2.0f * endCushionHalfWidth == 100.22f && sideCushionLength == 102.02f);
    cuboids.push_back(Cuboid(Point(-tableHalfLength, -tableHalfWidth, bedTop - bedThickness),
                             Vector(2.0f * tableHalfLength, 0.0f, 0.0f),
                             Vector(0.0f, 2.0f * tableHalfWidth, 0.0f),
                             Vector(0.0f, 0.0f, bedThickness), bedColor()));
    const Vector endLength(cushionThickness, 0.0f, 0.0f);
    const Vector endWidth(0.0f, 2.0f * endCushionHalfWidth, 0.0f);
    const Vector sideLength(sideCushionLength, 0.0f, 0.0f);
    const Vector sideWidth(0.0f, cushionThickness, 0.0f);
    const Vector height(0.0f, 0.0f, cushionHeight);
    const Point cushionCorners[] = {
        Point(-tableHalfLength, -endCushionHalfWidth, bedTop),
        Point(Ball::halfLength, -endCushionHalfWidth, bedTop),
        Point(-sideCushionOuterX, -tableHalfWidth, bedTop),
        Point(sidePocketHalfWidth, -tableHalfWidth, bedTop),
        Point(-sideCushionOuterX, Ball::halfWidth, bedTop),
        Point(sidePocketHalfWidth, Ball::halfWidth, bedTop),
    };
    static_assert(defaultCuboidCount == 1 + 6);
    constexpr int endCushions = 2;
    for (int c = 0; c < defaultCuboidCount - 1; ++c) {
        const bool isEnd = c < endCushions;
        cuboids.push_back(Cuboid(cushionCorners[c], isEnd ? endLength : sideLength,
                                 isEnd ? endWidth : sideWidth, height, cushionColor()));
    }
}

void GameSetup::buildDefaultRack(std::vector<Ball>& balls)
{
    balls.push_back(defaultWhiteBall());
    balls.push_back(objectBall(80.0f, 0.0f, blackColor(), Ball::blackNumber));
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
    countOfSolids = rackGroupSize;
    countOfStripes = rackGroupSize;
}
