// Fine aim: a drag with Shift held turns the cue a tenth as far as a plain
// drag, 1000 pixels per radian, and a plain drag turns it as it always has,
// 100 pixels per radian, to the same bits.

#include "app/globalgame.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"

#include <QtTest>

#include <cmath>

// White at (-58.42, 0), cue along +x, three object balls off its line.
Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");

class FineAimTest : public QObject {
    Q_OBJECT

private slots:
    void dragTurnsTheAim_data();
    void dragTurnsTheAim();
};

void FineAimTest::dragTurnsTheAim_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("pixelsPerRadian");
    QTest::newRow("plain, 100 px") << QList<int>{100} << false << 100.0;
    QTest::newRow("shift, 100 px") << QList<int>{100} << true << 1000.0;
    QTest::newRow("shift, 100 px in four moves") << QList<int>{25, 25, 25, 25} << true << 1000.0;
    QTest::newRow("shift, -37 px") << QList<int>{-37} << true << 1000.0;
    QTest::newRow("shift, there and back") << QList<int>{60, -60} << true << 1000.0;
}

void FineAimTest::dragTurnsTheAim()
{
    QFETCH(QList<int>, steps);
    QFETCH(bool, shift);
    QFETCH(double, pixelsPerRadian);
    ViewScene scene;
    QVERIFY(scene.show());
    const Vector start = game.cue.getDirection();
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;

    QPoint position(200, 200);
    QTest::mousePress(scene.view, Qt::LeftButton, modifiers, position);
    int total = 0;
    for (int step : steps) {
        position.rx() += step;
        total += step;
        QMouseEvent move(QEvent::MouseMove, position, scene.view->mapToGlobal(position),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(scene.view, &move);
    }
    QTest::mouseRelease(scene.view, Qt::LeftButton, modifiers, position);
    const Vector dragged = game.cue.getDirection();

    // The game gets each move's pixels over pixelsPerRadian as a float:
    // the same turns made on the game directly give the same bits.
    game.cue.setDirection(start);
    for (int step : steps) {
        game.rotateCue(float(step / pixelsPerRadian));
    }
    QVERIFY(dragged == game.cue.getDirection());
    const double turned =
        std::remainder(std::atan2(double(dragged.y), double(dragged.x)), 2 * M_PI);
    QVERIFY2(std::fabs(turned - total / pixelsPerRadian) < 1e-5,
             qPrintable(QString::number(turned)));
}

QTEST_MAIN(FineAimTest)
#include "fineaimtest.moc"
