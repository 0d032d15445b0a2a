// Without a sound device (the test's ALSOFT_CONF names an ALSA device that
// does not exist) the game starts and plays silently, and says so in one
// line of its own; the sound libraries' own complaints stay off the
// terminal.

#include "app/globalgame.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"
#include "view/sound/soundplayer.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

Game game(KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg");

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
const QByteArray noDeviceLine = "kestrune: no sound device; playing without sound";

} // namespace

class NoSoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gamePlaysSilently();
    void programSaysSoOnce();

private:
    QTemporaryDir settings;
};

void NoSoundTest::initTestCase()
{
    QVERIFY(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
}

void NoSoundTest::gamePlaysSilently()
{
    ViewScene scene;
    QVERIFY(scene.show());
    SoundPlayer& sound = scene.view->sound();
    QVERIFY(QTest::qWaitFor([&sound] { return sound.output().isSettled(); }, 10000));
    QVERIFY(!sound.output().isOpen());
    QVERIFY(!sound.isMuted());

    // The straight pot of the 3, struck with the right button, runs to rest
    // in the window's own ticks.
    game.rotateCue(float(45.0 * radiansPerDegree));
    game.setStrength(40);
    QTest::mouseClick(scene.view, Qt::RightButton, {}, scene.view->rect().center());
    QVERIFY(game.ballsMoving);
    QTRY_VERIFY_WITH_TIMEOUT(!game.ballsMoving, 30000);
    QCOMPARE(game.balls.size(), std::size_t(3));
    QCOMPARE(sound.output().playingVoices(), 0);
}

void NoSoundTest::programSaysSoOnce()
{
    QTemporaryDir workingDirectory;
    QVERIFY(workingDirectory.isValid());
    QProcess program;
    program.setWorkingDirectory(workingDirectory.path());
    program.start(QStringLiteral(KESTRUNE_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QByteArray errors;
    const auto saidIt = [&] {
        errors += program.readAllStandardError();
        return errors.contains(noDeviceLine);
    };
    QVERIFY2(QTest::qWaitFor(saidIt, 30000), errors.constData());
    // Still playing a while later, and nothing more said.
    QTest::qWait(1000);
    errors += program.readAllStandardError();
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(10000);

    int said = 0;
    for (const QByteArray& line : errors.split('\n')) {
        QVERIFY2(!line.startsWith("AL lib") && !line.startsWith("ALSA lib"), line.constData());
        said += line == noDeviceLine ? 1 : 0;
    }
    QCOMPARE(said, 1);
}

QTEST_MAIN(NoSoundTest)
#include "nosoundtest.moc"
