#pragma once

#include "geometry/wall.h"
#include "objects/ball.h"
#include "objects/gameobject.h"
#include "physics/collision.h"

#include <QColor>

#include <optional>

// A box of the table (bed, cushion or an added obstacle) built from a corner
// and three edge vectors. For a right-handed triple (dir1 x dir2 . dir3 > 0)
// all six wall normals point out of the box; a left-handed one turns them
// all inwards. Nothing derives from it, so the collision search's calls of
// its virtual isNear are direct and inlined.
class Cuboid final : public GameObject {
public:
    static constexpr int wallCount = 6;

    // A placeholder that is assigned over before any use.
    Cuboid() = default;
    Cuboid(const Point& corner, const Vector& dir1, const Vector& dir2, const Vector& dir3,
           const QColor& color);
    Cuboid(const Cuboid&) = default;
    Cuboid& operator=(const Cuboid&) = default;
    ~Cuboid() override;

    void draw() const override;
    // Cheap bounding-sphere test: the ball's radius plus the box's enclosing
    // radius exceeds the distance of the centres (strictly).
    virtual bool isNear(const Ball& ball) const
    {
        const Vector axis = ball.getPosition() - center;
        return singlemath::exceedsRoot(ball.getRadius() + radius, axis.squaredLength());
    }

    // The face, edge or corner contact of `ball` during its latest sub-step,
    // counted only while the ball approaches the box, or the empty record. Throws
    // insideCuboidException when the centre lies inside the box and was within the radius of it one
    // sub-step ago.
    Collision detectCollision(Ball& ball) const;

    // An edge of the box as the corners of one of its walls, in that wall's
    // corner order.
    struct Edge {
        Point first;
        Point second;
    };
    // The edge that walls w0 < w1 share, as w0 lists its corners. The
    // corners are found by the box's topology, not by comparing points, so
    // rotated boxes whose corner sums differ in the last bit still find
    // them. None for two opposite walls, which share no edge.
    std::optional<Edge> findSharedEdge(int w0, int w1) const;
    // The corner that walls w0 < w1 < w2 share, as w0 lists it; none when
    // two of them are opposite.
    std::optional<Point> findSharedCorner(int w0, int w1, int w2) const;

    const Wall& getWall(int index) const { return walls[index]; }
    // The corner, the three edges and the colour the box was built from, as
    // given: the walls keep them (see the constructor's wall order).
    Point getCorner() const { return walls[0].getPoint(); }
    Vector getDir1() const { return walls[0].getEdge1(); }
    Vector getDir2() const { return walls[4].getEdge1(); }
    Vector getDir3() const { return walls[0].getEdge2(); }
    QColor getColor() const { return walls[0].getColor(); }
    Point getCenter() const { return center; }
    float getRadius() const { return radius; }

private:
    struct WallSurvey;

    WallSurvey surveyWalls(const Ball& ball) const;
    static bool touchesOppositeWalls(const WallSurvey& survey);
    // Rarely reached (the centre behind all six walls); kept out of line so
    // that the contact test stays small enough to be inlined into the
    // collision search.
    [[gnu::cold, gnu::noinline]] Collision entryContact(Ball& ball, const WallSurvey& survey) const;
    // `before`: each wall's distance of the stepped-back centre, cm.
    Collision edgeEntryContact(Ball& ball, const WallSurvey& survey,
                               const float (&before)[wallCount]) const;
    Collision bandEdgeContact(Ball& ball, int w0, int w1, double fraction) const;
    Collision bandCornerContact(Ball& ball, int w0, int w1, int w2, double fraction) const;
    Collision whileApproaching(const Collision& record, const Ball& ball, float t) const;
    bool approachesAt(const Ball& ball, float t) const;
    Collision faceContact(Ball& ball, int wall, float distance) const;
    Collision edgeContact(Ball& ball, int w0, int w1) const;
    Collision cornerContact(Ball& ball, int w0, int w1, int w2) const;
    Plane edgePlane(const Point& testPoint, int w0, int w1) const;
    Plane cornerPlane(const Point& corner, int w0, int w1, int w2) const;

    Wall walls[wallCount];
    // The walls' planes again, component by component, so that the survey
    // measures all six distances side by side. Filled from `walls`.
    struct WallPlanes {
        float normalX[wallCount];
        float normalY[wallCount];
        float normalZ[wallCount];
        float offset[wallCount];
        float normalLength[wallCount];
    } planes = {};
    Point center;
    float radius = 0.0f;
};
