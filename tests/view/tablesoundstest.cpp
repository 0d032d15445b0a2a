// The table's sounds as the simulation makes them, without a window: each
// shot's sounds checked against the contacts the game resolved, measured
// here from the balls themselves; and the game plays the same bits with a
// listener for them.

#include "view/sound/tablesounds.h"
#include "game/game.h"
#include "game/observerscope.h"
#include "game/statehash.h"
#include "objects/ball.h"
#include "objects/cuboid.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
const char* const cornerPot = KESTRUNE_FIXTURES_DIR "/window_corner_pot.cfg";
const char* const cushionSlide = KESTRUNE_FIXTURES_DIR "/window_cushion_slide.cfg";
const char* const missingFile = KESTRUNE_FIXTURES_DIR "/no such file.cfg";

// What the game resolved, measured from the balls as the contact is
// announced: the velocities are still those before it, and the centres are
// taken back to the moment of contact by the contact's own time.
class ContactWitness : public GameObserver {
public:
    struct Contact {
        bool ballPair;
        int ball;
        int other;
        double time;
        float normalSpeed;
    };

    explicit ContactWitness(const Game& game) : game(game) {}

    void shotStruck(const Ball& white) override
    {
        strokeSpeed = white.getVelocity().length();
        subSteps = 0;
    }
    void subStepDone() override { ++subSteps; }
    void ballPocketed(const Ball& ball) override
    {
        drops.push_back({ball.getId(), double(subSteps + 1)});
    }
    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        Ball ball = game.balls[std::size_t(i)];
        float speed = 0.0f;
        if (ballPair) {
            const Ball& second = game.balls[std::size_t(other)];
            const Vector axis(ball.centreAt(time), second.centreAt(time));
            speed = (ball.getVelocity() - second.getVelocity()).dot(axis.normalized());
        } else {
            // The wall the box finds for a copy of the ball; the speed is
            // the velocity's part against the side the centre stands on.
            const Plane wall = game.cuboids[std::size_t(other)].detectCollision(ball).getPlane();
            const Vector unitNormal = wall.getNormal().normalized();
            const float side = wall.distance(ball.centreAt(time)) < 0.0f ? 1.0f : -1.0f;
            speed = side * ball.getVelocity().dot(unitNormal);
        }
        contacts.push_back({ballPair, i, other, subSteps + 1.0 + double(time), speed});
    }

    const Game& game;
    float strokeSpeed = 0.0f;
    long subSteps = 0;
    std::vector<Contact> contacts;
    std::vector<std::pair<int, double>> drops;
};

struct Stroke {
    double heading;
    int strength;
};

// Plays one stroke to rest, tick by tick, taking the sounds at every tick
// as the view does.
std::vector<SoundEvent> playTicks(Game& game, TableSounds& sounds, const Stroke& stroke)
{
    game.rotateCue(float(stroke.heading * radiansPerDegree));
    game.setStrength(stroke.strength);
    game.shoot();
    std::vector<SoundEvent> heard = sounds.takeDue();
    while (game.ballsMoving) {
        game.timerStep();
        for (const SoundEvent& event : sounds.takeDue()) {
            heard.push_back(event);
        }
    }
    return heard;
}

int count(const std::vector<SoundEvent>& events, SoundEvent::Kind kind)
{
    int n = 0;
    for (const SoundEvent& event : events) {
        n += event.kind == kind ? 1 : 0;
    }
    return n;
}

} // namespace

Q_DECLARE_METATYPE(Stroke)

class TableSoundsTest : public QObject {
    Q_OBJECT

private slots:
    void soundsFollowTheContacts_data();
    void soundsFollowTheContacts();
    void shotFinishedAtOnceKeepsOneContactAndTheDrops();
    void gamePlaysTheSameBitsWithTheListener_data();
    void gamePlaysTheSameBitsWithTheListener();
};

void TableSoundsTest::soundsFollowTheContacts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<Stroke>("stroke");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("knocks");
    QTest::addColumn<int>("drops");
    // -1: any number (each checked against the contacts all the same).
    QTest::newRow("straight pot of the 3") << cornerPot << Stroke{45.0, 40} << 1 << 0 << 1;
    QTest::newRow("the 3 cut into the cushion") << cornerPot << Stroke{41.0, 60} << 1 << -1 << -1;
    QTest::newRow("sliding along a cushion") << cushionSlide << Stroke{179.8, 3} << 0 << 0 << 0;
    QTest::newRow("the break, strongest") << missingFile << Stroke{0.0, 100} << -1 << -1 << -1;
    QTest::newRow("the break, soft") << missingFile << Stroke{0.0, 20} << -1 << -1 << -1;
}

void TableSoundsTest::soundsFollowTheContacts()
{
    QFETCH(QString, table);
    QFETCH(Stroke, stroke);
    QFETCH(int, clicks);
    QFETCH(int, knocks);
    QFETCH(int, drops);
    Game game(table.toStdString());
    RecordingView view;
    game.glWidget = &view;
    TableSounds sounds;
    ContactWitness witness(game);
    const ObserverScope witnessing(game, witness);
    const ObserverScope listening(game, sounds);
    const std::vector<SoundEvent> heard = playTicks(game, sounds, stroke);

    QVERIFY(!heard.empty());
    QCOMPARE(heard.front().kind, SoundEvent::Kind::Strike);
    QCOMPARE(heard.front().time, 0.0);
    QCOMPARE(heard.front().speed, witness.strokeSpeed);
    QCOMPARE(count(heard, SoundEvent::Kind::Strike), 1);
    for (std::size_t e = 1; e < heard.size(); ++e) {
        // Sub-step by sub-step; within one, a later pass of the collision
        // search may resolve an earlier contact.
        QVERIFY2(heard[e].time > heard[e - 1].time - 1.0, "in the order they happened");
    }

    // Every contact loud enough and not heard from the same pair within
    // 30 ms sounds once, in order, at its time, as hard as it met; the
    // others are silent.
    std::map<std::tuple<bool, int, int>, double> lastHeard;
    std::vector<ContactWitness::Contact> expected;
    for (const ContactWitness::Contact& contact : witness.contacts) {
        const auto key = std::make_tuple(contact.ballPair, std::min(contact.ball, contact.other),
                                         std::max(contact.ball, contact.other));
        const auto last = lastHeard.find(key);
        const bool repeat = last != lastHeard.end() && contact.time - last->second < 4.5;
        if (contact.normalSpeed >= TableSounds::quietestContact && !repeat) {
            expected.push_back(contact);
            lastHeard[key] = contact.time;
        }
    }
    std::vector<SoundEvent> contactsHeard;
    for (const SoundEvent& event : heard) {
        if (event.kind == SoundEvent::Kind::Click || event.kind == SoundEvent::Kind::Knock) {
            contactsHeard.push_back(event);
        }
    }
    QCOMPARE(contactsHeard.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        const ContactWitness::Contact& contact = expected[c];
        const SoundEvent& event = contactsHeard[c];
        QCOMPARE(event.kind, contact.ballPair ? SoundEvent::Kind::Click : SoundEvent::Kind::Knock);
        QVERIFY(std::abs(event.time - contact.time) < 1e-9);
        QVERIFY2(std::abs(event.speed - contact.normalSpeed) < 1e-4f,
                 qPrintable(QStringLiteral("contact %1: %2 heard, %3 met")
                                .arg(c)
                                .arg(double(event.speed))
                                .arg(double(contact.normalSpeed))));
    }
    // A witness that hears nothing would pass the loop above.
    QVERIFY(!witness.contacts.empty());

    QCOMPARE(count(heard, SoundEvent::Kind::Drop), int(witness.drops.size()));
    if (clicks >= 0) {
        QCOMPARE(count(heard, SoundEvent::Kind::Click), clicks);
    }
    if (knocks >= 0) {
        QCOMPARE(count(heard, SoundEvent::Kind::Knock), knocks);
    }
    if (drops >= 0) {
        QCOMPARE(int(witness.drops.size()), drops);
    }
}

void TableSoundsTest::shotFinishedAtOnceKeepsOneContactAndTheDrops()
{
    // The strongest break, finished at once by a second stroke right after
    // the first: beside the stroke, one contact (the loudest) and every
    // drop.
    Game game(missingFile);
    RecordingView view;
    game.glWidget = &view;
    TableSounds finished;
    TableSounds everything;
    const ObserverScope finishing(game, finished);
    const ObserverScope hearingAll(game, everything);
    game.setStrength(Game::strongestStrength);
    game.shoot();
    game.shoot();
    QVERIFY(!game.ballsMoving);
    const std::vector<SoundEvent> kept = finished.takeFinished();
    const std::vector<SoundEvent> all = everything.takeDue();

    const SoundEvent* loudest = nullptr;
    for (const SoundEvent& event : all) {
        if (event.kind == SoundEvent::Kind::Click || event.kind == SoundEvent::Kind::Knock) {
            if (!loudest || event.speed > loudest->speed) {
                loudest = &event;
            }
        }
    }
    QVERIFY(loudest);
    QVERIFY(count(all, SoundEvent::Kind::Click) > 1);
    QCOMPARE(count(kept, SoundEvent::Kind::Strike), 1);
    QCOMPARE(count(kept, SoundEvent::Kind::Click) + count(kept, SoundEvent::Kind::Knock), 1);
    QCOMPARE(count(kept, SoundEvent::Kind::Drop), count(all, SoundEvent::Kind::Drop));
    bool loudestKept = false;
    for (const SoundEvent& event : kept) {
        loudestKept = loudestKept || (event.kind == loudest->kind && event.time == loudest->time &&
                                      event.speed == loudest->speed);
    }
    QVERIFY(loudestKept);
    QVERIFY(finished.takeDue().empty());
}

void TableSoundsTest::gamePlaysTheSameBitsWithTheListener_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("default table") << missingFile;
    for (const char* name : {"flower", "nineball", "obstacles", "practice"}) {
        QTest::newRow(name) << QStringLiteral(KESTRUNE_TABLES_DIR "/%1.cfg").arg(name);
    }
}

void TableSoundsTest::gamePlaysTheSameBitsWithTheListener()
{
    QFETCH(QString, table);
    // Both games lay the same rack even when the clock's second turns
    // between them.
    const testsupport::FixedSeed seed(7);
    const std::vector<Stroke> strokes = {{0.0, 100},  {137.0, 35}, {-61.5, 80},
                                         {200.0, 12}, {12.25, 95}, {-170.0, 55}};
    std::vector<std::uint64_t> hashes[2];
    for (const bool listening : {false, true}) {
        Game game(table.toStdString());
        RecordingView view;
        game.glWidget = &view;
        TableSounds sounds;
        if (listening) {
            game.observers.add(sounds);
        }
        for (const Stroke& stroke : strokes) {
            if (game.isOver()) {
                break;
            }
            playTicks(game, sounds, stroke);
            hashes[listening].push_back(StateHash::of(game.balls));
        }
        game.observers.remove(sounds);
    }
    QVERIFY(!hashes[0].empty());
    QCOMPARE(hashes[1], hashes[0]);
}

QTEST_GUILESS_MAIN(TableSoundsTest)
#include "tablesoundstest.moc"
