// Pictures of kestrune-table's render command against the window: the
// offscreen picture is the frame the window's view draws at the same size,
// and the table's boxes show in their colours where they lie.

#include "view/offscreenview.h"
#include "app/globalgame.h"
#include "geometry/point.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"
#include "view/scenesetup.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

// White at (-58.42, 0), cue along +x, three object balls off its line.
Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

// The size the scene is laid out for, and the tool's pictures by default.
const QSize layoutSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight);

// Runs the tool's render command; answers the picture, or a null image.
QImage renderWithTool(const QStringList& args, const QString& path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
                  QStringList{"render"} + args + QStringList{"-o", path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QImage();
    }
    return QImage(path);
}

// Plays HEADING:STRENGTH as the tool does: the cue turned from +x by the
// heading, the strength set, struck, and the shot finished at once.
void playInWindow(double heading, int strength)
{
    game.rotateCue(static_cast<float>(heading * radiansPerDegree));
    game.setStrength(strength);
    game.shoot();
    game.shoot();
}

struct Difference {
    int pixels = 0;
    int largest = 0;
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            if (channel > 0) {
                ++difference.pixels;
                difference.largest = std::max(difference.largest, channel);
            }
        }
    }
    return difference;
}

} // namespace

class OffscreenViewTest : public QObject {
    Q_OBJECT

private slots:
    void pictureIsTheWindowsFrame_data();
    void pictureIsTheWindowsFrame();
    void boxShowsItsColour();
    void checkPictureRingsTheWarnings();
    void pictureGoesIntoItsTarget_data();
    void pictureGoesIntoItsTarget();
};

void OffscreenViewTest::pictureIsTheWindowsFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("guide");

    QTest::newRow("laid, at the layout size") << layoutSize << QString() << false << false;
    // A view narrower than the layout's aspect cuts the scene at both sides.
    QTest::newRow("after a shot, 500x460") << QSize(500, 460) << "30:20" << false << false;
    QTest::newRow("follow view, 640x700") << QSize(640, 700) << "-120:35" << true << false;
    // The guide as the G key shows it, its strength label included.
    QTest::newRow("guide, at the layout size") << layoutSize << "15:30" << false << true;
    QTest::newRow("guide, follow view, 800x500") << QSize(800, 500) << "-60:45" << true << true;
}

void OffscreenViewTest::pictureIsTheWindowsFrame()
{
    QFETCH(QSize, size);
    QFETCH(QString, shot);
    QFETCH(bool, follow);
    QFETCH(bool, guide);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QStringList args{"--table", KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg", "--size",
                     QString("%1x%2").arg(size.width()).arg(size.height())};
    if (follow) {
        args += QStringList{"--view", "follow"};
    }
    if (guide) {
        args.append("--guide");
    }
    if (!shot.isEmpty()) {
        args.append(shot);
    }
    const QImage picture = renderWithTool(args, directory.filePath("table.png"));
    QVERIFY(!picture.isNull());

    ViewScene scene;
    QVERIFY(scene.showViewOfSize(size.width(), size.height()));
    if (scene.surface() != size) {
        QSKIP("the display is scaled: the view's surface is not the picture's size");
    }
    if (!shot.isEmpty()) {
        const QStringList parts = shot.split(':');
        playInWindow(parts[0].toDouble(), parts[1].toInt());
    }
    if (follow) {
        game.toggleView();
    }
    if (guide) {
        scene.view->toggleGuideSlot();
    }
    const QImage frame = OffscreenView::opaque(scene.view->grabFramebuffer());
    while (scene.view->isGuideShown()) {
        scene.view->toggleGuideSlot();
    }
    if (follow) {
        game.toggleView();
    }
    QCOMPARE(picture.size(), frame.size());
    // Both are drawn by the same software GL: no tolerance.
    const Difference difference = compare(picture.convertToFormat(QImage::Format_RGB32), frame);
    QVERIFY2(difference.pixels == 0, qPrintable(QString("%1 pixels differ, by up to %2")
                                                    .arg(difference.pixels)
                                                    .arg(difference.largest)));
}

void OffscreenViewTest::boxShowsItsColour()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QImage picture = renderWithTool({"--table", KESTRUNE_FIXTURES_DIR "/render_box.cfg"},
                                          directory.filePath("box.png"));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), layoutSize);

    // The picture's top camera, as the tool's own offscreen view places it.
    OffscreenView view(picture.size());
    const QPoint box = view.pixelOf(Point(0.0f, -25.0f, 6.0f)).toPoint();
    const QPoint cloth = view.pixelOf(Point(0.0f, 25.0f, 0.0f)).toPoint();
    const QRgb boxColour = picture.pixel(box);
    // Lit and fogged, the blue box stays blue above all.
    QVERIFY2(qBlue(boxColour) > 2 * std::max(qRed(boxColour), qGreen(boxColour)),
             qPrintable(QString::number(boxColour, 16)));
    const QRgb clothColour = picture.pixel(cloth);
    QVERIFY2(qGreen(clothColour) > 2 * qBlue(clothColour),
             qPrintable(QString::number(clothColour, 16)));
}

void OffscreenViewTest::checkPictureRingsTheWarnings()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("check.png");
    QProcess process;
    process.start(QStringLiteral(KESTRUNE_TABLE_TOOL),
                  {"check", KESTRUNE_TOOL_FIXTURES_DIR "/check_warnings.cfg", "--render", path});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QImage picture(path);
    QCOMPARE(picture.size(), layoutSize);

    // Ball 9 lies at (120, 0), inside the end cushion where the camera
    // cannot see it: its ring, 2 cm outside its radius, shows in red.
    OffscreenView view(picture.size());
    const QPointF centre = view.pixelOf(Point(120.0f, 0.0f, 2.86f));
    const QPointF edge = view.pixelOf(Point(120.0f + 4.86f, 0.0f, 2.86f));
    const QPoint onRing(int(std::lround(edge.x())), int(std::lround(centre.y())));
    bool red = false;
    for (int dx = -2; dx <= 2; ++dx) {
        const QRgb c = picture.pixel(onRing + QPoint(dx, 0));
        red = red || (qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100);
    }
    QVERIFY(red);
}

void OffscreenViewTest::pictureGoesIntoItsTarget_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("-o - to standard output") << "-";
    QTest::newRow("a FIFO") << "pipe";
}

void OffscreenViewTest::pictureGoesIntoItsTarget()
{
    QFETCH(QString, target);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QStringList args{"render", "--seed", "3", "-o"};
    const QString file = directory.filePath("table.png");
    QProcess toFile;
    toFile.start(QStringLiteral(KESTRUNE_TABLE_TOOL), args + QStringList{file});
    QVERIFY(toFile.waitForFinished(60000));
    QCOMPARE(toFile.exitCode(), 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray picture = written.readAll();
    QVERIFY(picture.startsWith("\x89PNG"));

    // The FIFO's reader opens it first and reads to its end.
    QProcess reader;
    QString path = target;
    if (target == "pipe") {
        path = directory.filePath(target);
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
        reader.start("cat", {path});
        QVERIFY(reader.waitForStarted());
    }
    QProcess tool;
    tool.start(QStringLiteral(KESTRUNE_TABLE_TOOL), args + QStringList{path});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    if (target == "pipe") {
        QVERIFY(reader.waitForFinished(10000));
        QCOMPARE(reader.readAllStandardOutput(), picture);
        struct stat status {};
        QCOMPARE(::lstat(qPrintable(path), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    } else {
        QCOMPARE(tool.readAllStandardOutput(), picture);
    }
}

QTEST_MAIN(OffscreenViewTest)
#include "offscreenviewtest.moc"
