#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

class AimPrediction;
class Game;
class Point;
class QColor;
class WholeShot;

// The aiming guide, drawn over the scene: a thin line from the white ball
// along the aim to its first contact, the outline of the white ball there
// as the camera sees a ball, the predicted ways of the object ball and the
// white ball from there to their next contact, rest or drop (a drop ends in
// a cross), and the next stroke's strength in the view's top left corner.
// It leaves the GL state as it found it.
class AimGuide {
public:
    // The lines' colour: a cyan that nothing on the table has.
    static constexpr QRgb colour = 0xff4dffff;

    // The whole guide for `game`'s next shot, over the scene drawn in
    // `viewport` (device pixels); nothing while no shot can be taken.
    static void draw(const Game& game, const QRect& viewport, qreal pixelRatio);

    // Under the present camera, in table coordinates.
    static void drawLines(const AimPrediction& prediction);

    // The whole shot instead (WholeShot): every ball the shot moves, its
    // way in a shade of its own colour to a small ring where it rests or
    // the cross where it drops; and the strength label.
    static void drawWholeShot(const Game& game, const QRect& viewport, qreal pixelRatio);
    static void drawPaths(const WholeShot& shot);
    // A ball's colour at full brightness, so that its way shows on the
    // cloth: the darkest colours (the rack's red and blue) come out as
    // plain red and blue; black, which has no hue, as grey.
    static QColor shadeOf(const QColor& colour);
    // The outline of a ball of `radius` at `centre` (cm) as the present
    // camera sees it: the same shape as the ball drawn there.
    static void drawGhost(const Point& centre, float radius);
    // The label laid over the top left corner of the viewport `viewport`
    // (device pixels) at `pixelRatio` device pixels per point.
    static void drawStrength(int strength, const QRect& viewport, qreal pixelRatio);

    static QImage strengthLabel(int strength, qreal pixelRatio);
};
