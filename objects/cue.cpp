#include "objects/cue.h"

#include "geometry/glcolor.h"
#include "objects/ball.h"

#include <GL/gl.h>

namespace {

// The tip stays two standard ball radii (cm) behind the aiming point, however
// large the white ball is.
constexpr float tipGap = 2.0f;
// The stick reaches this far back from the tip horizontally and rises by
// `buttRise` towards the player, cm.
constexpr float stickLength = 150.0f;
constexpr float buttRise = 40.0f;
constexpr float lineWidth = 4.0f;
const QColor stickColor(153, 102, 0);

} // namespace

Cue::Cue() : position(), direction(Point(), Point()) {}

Cue::~Cue() = default;

Cue::Segment Cue::segment() const
{
    const Vector unit = direction / direction.length();
    const Vector back = -unit;
    Segment result;
    result.tip = position + (back * tipGap) * Ball::standardRadius;
    result.butt = (result.tip + back * stickLength) + Vector(0.0f, 0.0f, buttRise);
    return result;
}

void Cue::draw() const
{
    const Segment ends = segment();
    setGlColor(stickColor);
    glLineWidth(lineWidth);
    glBegin(GL_LINES);
    glVertex3f(ends.tip.x, ends.tip.y, ends.tip.z);
    glVertex3f(ends.butt.x, ends.butt.y, ends.butt.z);
    glEnd();
}
