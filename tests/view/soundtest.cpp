// The table heard through the real OpenAL Soft, writing what it plays into
// a wave file (its wave-file output, set up by the test's ALSOFT_CONF), in
// the real window: which sounds start, in what order, how loud and when,
// measured in the file with sox against the frames the view drew.

#include "app/globalgame.h"
#include "game/contactimpact.h"
#include "game/observerscope.h"
#include "geometry/vector.h"
#include "objects/ball.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"
#include "view/sound/soundplayer.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// The straight pot: white, the 3 and the corner pocket on one line at 45
// degrees.
Game game(KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg");

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
const char* const waveFile = KESTRUNE_SOUND_WAVE;
// One tick of the animation, s.
constexpr double tick = Game::animationIntervalMs / 1000.0;

// Every sample OpenAL wrote, channels interleaved, as sox reads the file.
struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
    // The loudest channel at a frame.
    float level(std::size_t frame) const
    {
        float loudest = 0.0f;
        for (int c = 0; c < channels; ++c) {
            loudest = std::max(loudest, std::abs(samples[frame * std::size_t(channels) + c]));
        }
        return loudest;
    }
    float peak() const
    {
        float loudest = 0.0f;
        for (const float sample : samples) {
            loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }
};

QByteArray soxOutput(const QStringList& arguments)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), arguments);
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0) {
        qWarning("sox %s failed: %s", qPrintable(arguments.join(' ')),
                 sox.readAllStandardError().constData());
        return QByteArray();
    }
    return sox.readAllStandardOutput();
}

Recording readRecording()
{
    Recording recording;
    const QString file = QString::fromLatin1(waveFile);
    recording.channels = soxOutput({"--i", "-c", file}).trimmed().toInt();
    recording.rate = soxOutput({"--i", "-r", file}).trimmed().toInt();
    const QByteArray raw = soxOutput({file, "-t", "f32", "-"});
    recording.samples.resize(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(recording.samples.data(), raw.constData(),
                recording.samples.size() * sizeof(float));
    return recording;
}

// One sound found in the recording: a stretch that is not silent, ended by
// 40 ms of silence (the drop's rattles come closer together than that).
struct Burst {
    double start = 0.0;
    double length = 0.0;
    float peak = 0.0f;
    // The loudest sample of the first two channels, OpenAL's left and
    // right.
    float leftPeak = 0.0f;
    float rightPeak = 0.0f;
    // Half the rate of zero crossings over its first 8 ms, Hz: the pitch
    // that tells a bright click from the strike and a dull knock.
    double pitch = 0.0;
};

std::vector<Burst> burstsOf(const Recording& recording)
{
    if (recording.channels < 2) {
        qWarning("a recording of %d channels, not stereo", recording.channels);
        return {};
    }
    constexpr float silence = 1e-4f;
    const auto gap = std::size_t(0.040 * recording.rate);
    const auto pitchSpan = std::size_t(0.008 * recording.rate);
    std::vector<Burst> bursts;
    std::size_t frame = 0;
    const std::size_t frames = recording.frames();
    while (frame < frames) {
        if (recording.level(frame) <= silence) {
            ++frame;
            continue;
        }
        const std::size_t first = frame;
        std::size_t last = frame;
        Burst burst;
        while (frame < frames && frame - last < gap) {
            const float level = recording.level(frame);
            if (level > silence) {
                last = frame;
                burst.peak = std::max(burst.peak, level);
                const float* samples = &recording.samples[frame * std::size_t(recording.channels)];
                burst.leftPeak = std::max(burst.leftPeak, std::abs(samples[0]));
                burst.rightPeak = std::max(burst.rightPeak, std::abs(samples[1]));
            }
            ++frame;
        }
        int crossings = 0;
        const std::size_t end = std::min(frames, first + pitchSpan);
        for (std::size_t f = first + 1; f < end; ++f) {
            const float before = recording.samples[(f - 1) * std::size_t(recording.channels)];
            const float now = recording.samples[f * std::size_t(recording.channels)];
            crossings += (before < 0.0f) != (now < 0.0f) ? 1 : 0;
        }
        burst.start = double(first) / recording.rate;
        burst.length = double(last + 1 - first) / recording.rate;
        burst.pitch = crossings / 2.0 / (double(end - first) / recording.rate);
        bursts.push_back(burst);
    }
    return bursts;
}

// Which of the game's sounds a burst is: the drop by its length, the
// others by their pitch.
SoundEvent::Kind kindOf(const Burst& burst)
{
    if (burst.length > 0.2) {
        return SoundEvent::Kind::Drop;
    }
    if (burst.pitch > 2800.0) {
        return SoundEvent::Kind::Click;
    }
    return burst.pitch > 700.0 ? SoundEvent::Kind::Strike : SoundEvent::Kind::Knock;
}

// The test's own account of a shot: each sound the game should make, with
// the frame that draws it, and for every frame where the device stood when
// it was painted and how many voices sounded.
class FrameWitness : public QObject, public GameObserver {
public:
    struct Happening {
        SoundEvent::Kind kind;
        // The first frame painted after it.
        std::size_t frame;
    };

    explicit FrameWitness(GLWidget* view) : view(view) { view->installEventFilter(this); }
    ~FrameWitness() override { view->removeEventFilter(this); }

    void shotStruck(const Ball&) override { happen(SoundEvent::Kind::Strike); }
    void contactMet(const ContactImpact& impact) override
    {
        if (impact.normalSpeed >= TableSounds::quietestContact) {
            happen(impact.ballPair ? SoundEvent::Kind::Click : SoundEvent::Kind::Knock);
        }
    }
    void ballPocketed(const Ball&) override { happen(SoundEvent::Kind::Drop); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view && event->type() == QEvent::Paint) {
            SoundOutput& output = view->sound().output();
            frameClocks.push_back(output.playedNanoseconds().value_or(-1));
            mostVoices = std::max(mostVoices, output.playingVoices());
        }
        return QObject::eventFilter(watched, event);
    }

    // When the frame that draws a happening was painted, s of sound played.
    double frameTime(const Happening& happening) const
    {
        if (happening.frame >= frameClocks.size()) {
            return -1.0;
        }
        return double(frameClocks[happening.frame]) * 1e-9;
    }

    std::vector<Happening> happenings;
    std::vector<std::int64_t> frameClocks;
    int mostVoices = 0;

private:
    void happen(SoundEvent::Kind kind) { happenings.push_back({kind, frameClocks.size()}); }

    GLWidget* view;
};

// A window on the global game whose sound device has opened, the game's
// table replaced by `table`'s when one is given.
struct SoundScene {
    explicit SoundScene(const char* table = nullptr)
    {
        if (table) {
            game.copyTableFrom(Game(table));
        }
    }

    bool open()
    {
        if (!scene.show()) {
            return false;
        }
        SoundOutput& output = scene.view->sound().output();
        return QTest::qWaitFor([&output] { return output.isSettled(); }, 10000) && output.isOpen();
    }

    // Strikes with the right button as a player does and waits until the
    // balls rest and the last sound has played out.
    bool strike(double heading, int strength)
    {
        // A repaint still pending (a change of view asks for one) would be
        // taken for the stroke's frame.
        QTest::qWait(100);
        const Vector aim = game.cue.getDirection();
        game.rotateCue(
            float(heading * radiansPerDegree - std::atan2(double(aim.y), double(aim.x))));
        game.setStrength(strength);
        QTest::mouseClick(scene.view, Qt::RightButton, {}, scene.view->rect().center());
        if (!game.ballsMoving) {
            return false;
        }
        const bool rested = QTest::qWaitFor([] { return !game.ballsMoving; }, 30000);
        QTest::qWait(500);
        return rested;
    }

    ViewScene scene;
};

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void straightPotSoundsAtItsFrames_data();
    void straightPotSoundsAtItsFrames();
    void strongerStrokeClicksLouder_data();
    void strongerStrokeClicksLouder();
    void slidingAlongACushionIsSilent();
    void muteSilencesAndIsKept();
    void breakKeepsToSixteenVoicesUnclipped();
    void quietestGiveWay();

private:
    QTemporaryDir settings;
};

void SoundTest::initTestCase()
{
    // The player's choices go to a scratch folder, never the user's.
    QVERIFY(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QVERIFY(!soxOutput({"--version"}).isEmpty());
}

void SoundTest::straightPotSoundsAtItsFrames_data()
{
    // The listener stands at the camera's eye. From above (+y up the
    // screen) the three sounds, all right of the table's centre (x > 60 cm),
    // come from the right; from behind the white ball along the aim the
    // white, the 3 and the pocket lie straight ahead.
    QTest::addColumn<bool>("follow");
    QTest::newRow("view from above") << false;
    QTest::newRow("camera behind the white ball") << true;
}

void SoundTest::straightPotSoundsAtItsFrames()
{
    QFETCH(bool, follow);
    // When the frame that draws each sound was painted, s of sound played.
    std::vector<double> frames;
    {
        SoundScene sound;
        QVERIFY(sound.open());
        if (follow) {
            sound.scene.view->changeViewSlot();
            QVERIFY(!game.topView);
        }
        FrameWitness witness(sound.scene.view);
        const ObserverScope witnessing(game, witness);
        QVERIFY(sound.strike(45.0, 40));
        QCOMPARE(game.balls.size(), std::size_t(3));
        QCOMPARE(witness.happenings.size(), std::size_t(3));
        for (const FrameWitness::Happening& happening : witness.happenings) {
            frames.push_back(witness.frameTime(happening));
            QVERIFY2(frames.back() >= 0.0, "a frame with the device's clock");
        }
        QCOMPARE(witness.happenings[0].kind, SoundEvent::Kind::Strike);
        QCOMPARE(witness.happenings[1].kind, SoundEvent::Kind::Click);
        QCOMPARE(witness.happenings[2].kind, SoundEvent::Kind::Drop);
    }
    // The window has gone, and OpenAL has finished the file with its device.
    const std::vector<Burst> bursts = burstsOf(readRecording());
    QCOMPARE(bursts.size(), frames.size());
    const SoundEvent::Kind kinds[] = {SoundEvent::Kind::Strike, SoundEvent::Kind::Click,
                                      SoundEvent::Kind::Drop};
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        QCOMPARE(kindOf(bursts[b]), kinds[b]);
        const float left = bursts[b].leftPeak;
        const float right = bursts[b].rightPeak;
        const QByteArray sides =
            QStringLiteral("sound %1: left %2, right %3").arg(b).arg(left).arg(right).toLatin1();
        if (follow) {
            QVERIFY2(std::max(left, right) < std::min(left, right) * 1.1f, sides.constData());
        } else {
            QVERIFY2(right > left * 1.2f, sides.constData());
        }
        QVERIFY2(std::abs(bursts[b].start - frames[b]) <= tick,
                 qPrintable(QStringLiteral("sound %1 starts at %2 s, its frame at %3 s")
                                .arg(b)
                                .arg(bursts[b].start)
                                .arg(frames[b])));
    }
}

void SoundTest::strongerStrokeClicksLouder_data()
{
    QTest::addColumn<int>("softer");
    QTest::addColumn<int>("harder");
    QTest::newRow("10 then 40") << 10 << 40;
    QTest::newRow("40 then 90") << 40 << 90;
}

void SoundTest::strongerStrokeClicksLouder()
{
    QFETCH(int, softer);
    QFETCH(int, harder);
    {
        SoundScene sound;
        QVERIFY(sound.open());
        for (const int strength : {softer, harder}) {
            sound.scene.view->restartSlot();
            QVERIFY(sound.strike(45.0, strength));
        }
    }
    std::vector<float> clicks;
    for (const Burst& burst : burstsOf(readRecording())) {
        if (kindOf(burst) == SoundEvent::Kind::Click) {
            clicks.push_back(burst.peak);
        }
    }
    QCOMPARE(clicks.size(), std::size_t(2));
    QVERIFY2(clicks[1] > clicks[0] * 1.5f,
             qPrintable(QStringLiteral("clicks at %1 and %2").arg(clicks[0]).arg(clicks[1])));
}

void SoundTest::slidingAlongACushionIsSilent()
{
    // The white grazes the far cushion and slides along it to rest; the 3
    // rests against the near one. Only the stroke is heard.
    {
        SoundScene sound(KESTRUNE_FIXTURES_DIR "/window_cushion_slide.cfg");
        QVERIFY(sound.open());
        QVERIFY(sound.strike(179.8, 3));
    }
    const std::vector<Burst> bursts = burstsOf(readRecording());
    QCOMPARE(bursts.size(), std::size_t(1));
    QCOMPARE(kindOf(bursts[0]), SoundEvent::Kind::Strike);
}

void SoundTest::muteSilencesAndIsKept()
{
    {
        SoundScene sound;
        QVERIFY(sound.open());
        GLWidget* view = sound.scene.view;
        QVERIFY(!view->sound().isMuted());
        QVERIFY(
            sound.scene.pressKeyUntil(view, Qt::Key_M, [view] { return view->sound().isMuted(); }));
        QVERIFY(sound.strike(45.0, 60));
    }
    const Recording muted = readRecording();
    QVERIFY(muted.frames() > 0);
    QCOMPARE(muted.peak(), 0.0f);

    // The next start is muted too, until M again.
    {
        SoundScene sound;
        QVERIFY(sound.open());
        GLWidget* view = sound.scene.view;
        QVERIFY(view->sound().isMuted());
        QVERIFY(sound.scene.pressKeyUntil(view, Qt::Key_M,
                                          [view] { return !view->sound().isMuted(); }));
        QVERIFY(sound.strike(45.0, 60));
    }
    QVERIFY(readRecording().peak() > 0.0f);
    SoundScene again;
    QVERIFY(!again.scene.view->sound().isMuted());
}

void SoundTest::breakKeepsToSixteenVoicesUnclipped()
{
    int mostVoices = 0;
    int sounds = 0;
    {
        SoundScene sound(KESTRUNE_FIXTURES_DIR "/no such file.cfg");
        QVERIFY(sound.open());
        FrameWitness witness(sound.scene.view);
        const ObserverScope witnessing(game, witness);
        QVERIFY(sound.strike(0.0, Game::strongestStrength));
        mostVoices = witness.mostVoices;
        sounds = int(witness.happenings.size());
    }
    QVERIFY2(sounds > SoundOutput::voiceCount, "more sounds than voices");
    QVERIFY(mostVoices > 1);
    QVERIFY(mostVoices <= SoundOutput::voiceCount);
    const Recording recording = readRecording();
    // The stroke, at the white ball left of the centre, is heard on the
    // left.
    const std::vector<Burst> bursts = burstsOf(recording);
    QVERIFY(!bursts.empty());
    QVERIFY2(bursts.front().leftPeak > bursts.front().rightPeak * 1.2f,
             qPrintable(QStringLiteral("left %1, right %2")
                            .arg(bursts.front().leftPeak)
                            .arg(bursts.front().rightPeak)));
    QVERIFY(recording.peak() > 0.0f);
    QVERIFY2(recording.peak() < 1.0f, qPrintable(QString::number(recording.peak())));
}

void SoundTest::quietestGiveWay()
{
    // Twenty knocks at once, at speeds for gains 0.05 to 1 (3 cm per
    // sub-step is full gain): the sixteen loudest sound.
    SoundOutput output;
    QVERIFY(QTest::qWaitFor([&output] { return output.isSettled(); }, 10000));
    QVERIFY(output.isOpen());
    const Game::Camera listener = Game::topCamera();
    std::vector<SoundEvent> knocks;
    for (int k = 1; k <= 20; ++k) {
        knocks.push_back({SoundEvent::Kind::Knock, 0.0, Point(0.0f, 0.0f, 0.0f), 0.15f * float(k)});
    }
    output.play(knocks, listener);
    std::vector<float> gains = output.playingGains();
    std::sort(gains.begin(), gains.end());
    QCOMPARE(int(gains.size()), SoundOutput::voiceCount);
    QVERIFY2(gains.front() > 0.24f, qPrintable(QString::number(gains.front())));

    // A quieter one finds no voice; a louder one takes the quietest's.
    output.play({{SoundEvent::Kind::Click, 0.0, Point(0.0f, 0.0f, 0.0f), 0.3f}}, listener);
    std::vector<float> after = output.playingGains();
    std::sort(after.begin(), after.end());
    QCOMPARE(after, gains);
    output.play({{SoundEvent::Kind::Click, 0.0, Point(0.0f, 0.0f, 0.0f), 2.0f}}, listener);
    after = output.playingGains();
    std::sort(after.begin(), after.end());
    QCOMPARE(int(after.size()), SoundOutput::voiceCount);
    QVERIFY(after.front() > gains.front());
    output.stopAll();
    QCOMPARE(output.playingVoices(), 0);
}

QTEST_MAIN(SoundTest)
#include "soundtest.moc"
