// The additions drawn over the scene on request: the guide (G), the table's
// news (I) and the list of keys (F1). Each is off at the start, its key
// shows it whatever has the focus, and hidden again it gives back the frame
// from before to the pixel; shown or not, the game plays the same.

#include "app/globalgame.h"
#include "game/aimprediction.h"
#include "game/shotrecord.h"
#include "geometry/point.h"
#include "tests/app/scriptedgame.h"
#include "tests/view/viewscene.h"
#include "view/aimguide.h"
#include "view/glwidget.h"
#include "view/overlayimage.h"
#include "view/scenesetup.h"
#include "view/tablenews.h"

#include <QImage>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

// White at (66.84, 8.42) on the line at 45 degrees through the 3 and the
// corner pocket; the 11 and the black far off.
Game game(KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg");

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

std::function<bool()> shownTest(ViewScene& scene, const QString& key)
{
    GLWidget* view = scene.view;
    if (key == QLatin1String("G")) {
        return [view] { return view->isGuideShown(); };
    }
    if (key == QLatin1String("I")) {
        return [view] { return view->isNewsShown(); };
    }
    return [view] { return view->isKeysShown(); };
}

Qt::Key keyOf(const QString& key)
{
    return key == QLatin1String("G")   ? Qt::Key_G
           : key == QLatin1String("I") ? Qt::Key_I
                                       : Qt::Key_F1;
}

// The top right quarter of the frame, where the news stands.
QImage newsCorner(ViewScene& scene, const QImage& frame)
{
    const QRect viewport = scene.glViewport();
    const int right = std::min(frame.width(), viewport.x() + viewport.width());
    return frame.copy(QRect(right - frame.width() / 2, 0, frame.width() / 2, frame.height() / 4));
}

} // namespace

class OverlayTest : public QObject {
    Q_OBJECT

private slots:
    void keyShowsAndHidesIt_data();
    void keyShowsAndHidesIt();
    void guideShowsTheObjectBallsWay_data();
    void guideShowsTheObjectBallsWay();
    void newsFollowsTheTable();
    void gamePlaysTheSameWithEveryAddition();
};

void OverlayTest::keyShowsAndHidesIt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("follow");
    for (const char* key : {"G", "I", "F1"}) {
        QTest::addRow("%s, top view", key)
            << QString::fromLatin1(key) << QSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight)
            << false;
        QTest::addRow("%s, follow view, 800x500", key)
            << QString::fromLatin1(key) << QSize(800, 500) << true;
    }
}

void OverlayTest::keyShowsAndHidesIt()
{
    QFETCH(QString, key);
    QFETCH(QSize, size);
    QFETCH(bool, follow);
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(size.width(), size.height()));
    if (follow) {
        game.toggleView();
    }
    const std::function<bool()> shown = shownTest(scene, key);
    QVERIFY(!shown());
    const QImage before = scene.view->grabFramebuffer();

    QVERIFY(scene.pressKeyUntil(scene.view, keyOf(key), shown));
    QVERIFY(scene.view->grabFramebuffer() != before);
    // Pressed with another control focused, the key works the same.
    scene.window.ui.strengthSlider->setFocus();
    QVERIFY(scene.pressKeyUntil(scene.window.ui.strengthSlider, keyOf(key),
                                [&shown] { return !shown(); }));
    QCOMPARE(scene.view->grabFramebuffer(), before);
}

void OverlayTest::guideShowsTheObjectBallsWay_data()
{
    QTest::addColumn<double>("heading");
    QTest::addColumn<QString>("objectBallEnds");
    QTest::newRow("pot") << 45.0 << QStringLiteral("pocket");
    QTest::newRow("miss") << 41.0 << QStringLiteral("cushion");
    // The white ball meets the bottom cushion first.
    QTest::newRow("off the cushion") << 200.0 << QString();
    // The white ball drops in the bottom right corner before any contact.
    QTest::newRow("white in the pocket") << -53.2 << QStringLiteral("white");
}

// The guide draws each predicted way through its centres; the 3's way ends
// in the corner pocket with the drop's cross for the pot, and on the long
// cushion beside the pocket for the miss. A white ball that drops before
// any contact ends with the cross too.
void OverlayTest::guideShowsTheObjectBallsWay()
{
    QFETCH(double, heading);
    QFETCH(QString, objectBallEnds);
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
    game.rotateCue(static_cast<float>(heading * radiansPerDegree));
    game.setStrength(40);
    scene.view->toggleGuideSlot();
    const QImage frame = scene.view->grabFramebuffer();
    const int reach = int(std::ceil(scene.view->devicePixelRatioF()));
    const auto guideNear = [&](const Point& at) {
        return ViewScene::colourNear(frame, scene.pixelOf(at), reach, AimGuide::colour);
    };
    const AimPrediction prediction = AimPrediction::of(game);
    if (objectBallEnds == QLatin1String("white")) {
        QVERIFY(prediction.whitePocketed);
        QCOMPARE(prediction.contact, AimPrediction::Contact::None);
        // On the cross's arms across the way in, inside the ghost there.
        const Point at = prediction.whiteAtContact;
        QVERIFY(guideNear(Point(at.x + 1.2f, at.y + 1.2f, at.z)));
        QVERIFY(guideNear(Point(at.x - 1.2f, at.y - 1.2f, at.z)));
        return;
    }
    QCOMPARE(prediction.contact, objectBallEnds.isEmpty() ? AimPrediction::Contact::Cuboid
                                                          : AimPrediction::Contact::Ball);
    // A way starts at a ball's centre, which the ball itself hides.
    for (const AimPrediction::Path* path : {&prediction.whitePath, &prediction.otherPath}) {
        const std::vector<Point>& centres = path->centres;
        for (std::size_t quarter = 1; quarter <= 4 && !centres.empty(); ++quarter) {
            const std::size_t j = (centres.size() - 1) * quarter / 4;
            QVERIFY2(guideNear(centres[j]), qPrintable(QStringLiteral("centre %1").arg(j)));
        }
    }
    QVERIFY(!prediction.whitePath.centres.empty());
    // Beyond the pocket's mouth, where only the drop's cross reaches.
    const Point inThePocket(118.5f, 60.0f, 2.86f);
    QCOMPARE(guideNear(inThePocket), objectBallEnds == QLatin1String("pocket"));
    if (objectBallEnds == QLatin1String("cushion")) {
        const Point end = prediction.otherPath.centres.back();
        QVERIFY(std::fabs(end.y - (58.42f - 2.86f)) < 0.5f);
        QVERIFY(guideNear(end));
        QVERIFY(!guideNear(Point(end.x + 4.0f, end.y, end.z)));
    }
}

void OverlayTest::newsFollowsTheTable()
{
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
    const QImage plain = scene.view->grabFramebuffer();
    scene.view->toggleNews();
    const ShotRecord& record = scene.view->shotRecord();
    QCOMPARE(TableNews::lines(game, record),
             QStringList({"Player 1 (to shoot): open table", "Player 2: open table",
                          "on the table: 1 red, 1 blue", "no shot yet"}));
    const QImage atStart = scene.view->grabFramebuffer();
    QVERIFY(newsCorner(scene, atStart) != newsCorner(scene, plain));

    // The straight pot: Player 1 takes the solids with their only one.
    game.rotateCue(static_cast<float>(45.0 * radiansPerDegree));
    game.setStrength(40);
    game.shoot();
    game.shoot();
    QCOMPARE(TableNews::lines(game, record),
             QStringList({"Player 1 (to shoot): red, on the black", "Player 2: blue, 1 left",
                          "last shot dropped 3"}));
    // The frame drawn when the shot ended shows it; the toolkit may hold
    // that repaint back until the window's last frame is on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(
        newsCorner(scene, scene.lastDrawnFrame()) != newsCorner(scene, atStart), 10000);
    const QImage afterPot = scene.lastDrawnFrame();
    QCOMPARE(afterPot, scene.view->grabFramebuffer());
    // The panel is the one its lines make, in the top right corner.
    const QImage panel =
        OverlayImage::textPanel(TableNews::lines(game, record), scene.view->devicePixelRatioF());
    const std::optional<QPoint> lowerLeft =
        OverlayImage::placeFor(panel.size(), scene.glViewport(), scene.surface().width(),
                               OverlayImage::Place::TopRight, scene.view->devicePixelRatioF());
    QVERIFY(lowerLeft.has_value());
    const QPoint topLeft(scene.glViewport().x() + lowerLeft->x(),
                         scene.surface().height() - lowerLeft->y() - panel.height());
    const QRect drawn(topLeft, panel.size());
    QVERIFY(afterPot.copy(drawn) != plain.copy(drawn));
    QCOMPARE(afterPot.copy(drawn.adjusted(-2, -2, 2, 2)).copy(QRect(0, 0, 2, 2)),
             plain.copy(drawn.adjusted(-2, -2, 2, 2)).copy(QRect(0, 0, 2, 2)));

    // A restart clears the last shot.
    scene.view->restartSlot();
    QCOMPARE(TableNews::lines(game, record).last(), QStringLiteral("no shot yet"));
}

void OverlayTest::gamePlaysTheSameWithEveryAddition()
{
    // A fuller table, racked without jitter, for a game of many strokes.
    const std::string ownTable = game.setup.fileName;
    game.setup.fileName = KESTRUNE_TABLES_DIR "/nineball.cfg";
    ScriptedGame::Outcome without;
    {
        ViewScene scene;
        QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
        without = ScriptedGame::play(scene, [&scene] { scene.view->updateGL(); });
    }
    ScriptedGame::Outcome with;
    {
        ViewScene scene;
        QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
        scene.view->toggleGuideSlot();
        scene.view->toggleNews();
        scene.view->toggleKeys();
        with = ScriptedGame::play(scene, [&scene] { scene.view->updateGL(); });
    }
    game.setup.fileName = ownTable;
    QCOMPARE(with.shots, without.shots);
    QCOMPARE(with.hash, without.hash);
    QCOMPARE(with.groupState, without.groupState);
    QCOMPARE(with.currentPlayer, without.currentPlayer);
    QCOMPARE(with.label, without.label);
}

QTEST_MAIN(OverlayTest)
#include "overlaytest.moc"
