// The guide's ghost of the white ball is the outline of a ball as the
// camera sees it: placed at the white ball's own centre it runs along the
// white ball's drawn outline, in both views and at every window shape.

#include "game/aimprediction.h"
#include "game/game.h"
#include "view/aimguide.h"
#include "view/offscreenview.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

bool isGuideColour(QRgb c)
{
    return (c & 0xffffff) == (AimGuide::colour & 0xffffff);
}

// The pixels of `ball` (those that change when it is drawn) that touch a
// pixel outside it.
std::vector<QPoint> outlineOf(const QImage& with, const QImage& without)
{
    const auto inside = [&](int x, int y) {
        return with.rect().contains(x, y) && with.pixel(x, y) != without.pixel(x, y);
    };
    std::vector<QPoint> outline;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                                 !inside(x, y + 1))) {
                outline.emplace_back(x, y);
            }
        }
    }
    return outline;
}

double nearest(const QPoint& p, const std::vector<QPoint>& points)
{
    double best = 1e9;
    for (const QPoint& q : points) {
        best = std::min(best, std::hypot(double(p.x() - q.x()), double(p.y() - q.y())));
    }
    return best;
}

} // namespace

class GhostTest : public QObject {
    Q_OBJECT

private slots:
    void ghostLiesOnTheBallsOutline_data();
    void ghostLiesOnTheBallsOutline();
};

void GhostTest::ghostLiesOnTheBallsOutline_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("follow");
    QTest::newRow("top view, 694x559") << QSize(694, 559) << false;
    QTest::newRow("top view, 1200x600") << QSize(1200, 600) << false;
    QTest::newRow("follow view, 694x559") << QSize(694, 559) << true;
    QTest::newRow("follow view, 500x700") << QSize(500, 700) << true;
}

void GhostTest::ghostLiesOnTheBallsOutline()
{
    QFETCH(QSize, size);
    QFETCH(bool, follow);
    Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");
    OffscreenView view(size);
    game.glWidget = &view;
    if (follow) {
        game.toggleView();
    }
    Ball& white = *game.getWhite();
    const Point centre = white.getPosition();
    // The cue is drawn only while the balls rest: out of the pictures, so
    // that all of the ball's outline shows.
    game.ballsMoving = true;

    const QImage withBall = view.render(game);
    // The ghost alone, at the white ball's centre: the line to it has no
    // length and there is nothing after it.
    AimPrediction ghostOnly;
    ghostOnly.valid = true;
    ghostOnly.whiteStart = centre;
    ghostOnly.whiteAtContact = centre;
    ghostOnly.whiteRadius = white.getRadius();
    const QImage withGhost =
        view.renderWith(game, [&ghostOnly] { AimGuide::drawLines(ghostOnly); });
    white.setPosition(Point(centre.x, centre.y, -1000.0f));
    const QImage withoutBall = view.render(game);
    white.setPosition(centre);

    const std::vector<QPoint> outline = outlineOf(withBall, withoutBall);
    QVERIFY(outline.size() > 20);
    std::vector<QPoint> ghost;
    for (int y = 0; y < withGhost.height(); ++y) {
        for (int x = 0; x < withGhost.width(); ++x) {
            if (isGuideColour(withGhost.pixel(x, y))) {
                ghost.emplace_back(x, y);
            }
        }
    }
    QVERIFY(ghost.size() > 20);
    // Every pixel of the ghost lies on the ball's outline, give or take a
    // pixel of rasterisation ...
    for (const QPoint& p : ghost) {
        QVERIFY2(nearest(p, outline) <= 1.5,
                 qPrintable(QStringLiteral("ghost pixel (%1, %2) is %3 px off the outline")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(nearest(p, outline))));
    }
    // ... and the ghost goes all round it.
    int covered = 0;
    for (const QPoint& p : outline) {
        covered += nearest(p, ghost) <= 1.5 ? 1 : 0;
    }
    QVERIFY2(covered >= int(outline.size()) * 19 / 20,
             qPrintable(QStringLiteral("%1 of %2").arg(covered).arg(outline.size())));
}

QTEST_MAIN(GhostTest)
#include "ghosttest.moc"
