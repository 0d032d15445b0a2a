/*
 * Joins a hosted game and plays it from a Qt event loop without a window. The network side reports
 * shots through hooks, which print them, while a timer looks at the game's phase and, when it is
 * this side's turn, asks the opponent for a stroke and sends it as cue turns, a strength and a
 * strike. The hooks and the timer share the local game, shot record and flags of one run() call,
 * and the loop ends once the phase is Over.
 */
#include "tools/play/networkpeer.h"

#include "game/cueturn.h"
#include "game/game.h"
#include "game/observerscope.h"
#include "game/rackrandom.h"
#include "game/shotrecord.h"
#include "game/statehash.h"
#include "game/stroke.h"
#include "network/networkgame.h"
#include "tools/io/usageerror.h"
#include "tools/play/opponent.h"
#include "tools/play/shotreport.h"
#include "tools/play/silentview.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

constexpr int agreed = 0;
constexpr int failed = 1;
// How often the peer looks whether it is to shoot, ms.
constexpr int pollMs = 20;

// The shot being played, as its line will tell it.
struct ShotStart {
    int shooter = 0;
    std::string stroke;
};

std::string strokeText(const Game& game)
{
    return Stroke(CueTurn::headingOf(game), game.strokeStrength()).text();
}

} // namespace

// A malformed code throws UsageError before any connection is tried.
int NetworkPeer::run(const Settings& settings, std::ostream& out, std::ostream& err)
{
    const std::optional<PairingCode> code =
        PairingCode::parse(QString::fromStdString(settings.code));
    if (!code) {
        throw UsageError("join: '" + settings.code + "' is not a code such as K7QD-M2XF-9");
    }
    std::unique_ptr<Opponent> opponent =
        Opponent::make(settings.player, settings.level, RackRandom::clockSeconds());
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        // Qt keeps referring to argc and argv for as long as the application object lives, hence
        // the statics.
        static int argc = 1;
        static char name[] = "kestrune-table";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

    SilentView view;
    Game game(GameSetup::noFile);
    game.glWidget = &view;
    ShotRecord record(game);
    ObserverScope recording(game, record);
    ShotStart start;
    bool differ = false;

    NetworkGame::Hooks hooks;
    hooks.said = [&err](const QString& line) { err << line.toStdString() << '\n'; };
    hooks.shotStarting = [&](int shooter) {
        // The stroke is noted as the shot starts, for either shooter; shotEnded prints it from
        // here together with what the record gathered since begin().
        start = {shooter, strokeText(game)};
        record.begin();
    };
    hooks.shotEnded = [&](int shot, std::uint64_t hash) {
        out << "shot " << shot << ": Player " << start.shooter << " " << start.stroke << '\n'
            << "  pocketed: " << ShotReport::numberList(record.pocketed()) << '\n'
            << "  label: " << view.label() << '\n'
            << "  state-hash: " << StateHash::toText(hash) << std::endl;
    };
    NetworkGame::Options options;
    options.port = quint16(settings.port);
    options.finishShotsAtOnce = true;
    // The hooks hold references to the game, view, record and start, so those are declared earlier
    // and outlive the network object.
    std::unique_ptr<NetworkGame> network(NetworkGame::join(
        game, QString::fromStdString(settings.host), *code, options, std::move(hooks), nullptr));

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        switch (network->phase()) {
        case NetworkGame::Phase::Over:
            QCoreApplication::exit(0);
            return;
        case NetworkGame::Phase::Differ:
            // Only noted here: the loop runs on until the phase is Over, and the flag then turns
            // the result into a failure.
            differ = true;
            return;
        default:
            break;
        }
        if (game.isOver() && network->connected()) {
            network->askRestart();
            return;
        }
        if (!network->mayPlay()) {
            return;
        }
        const Stroke stroke = opponent->nextShot(game, CueTurn::headingOf(game));
        // The turn is sent in the steps CueTurn splits it into, starting from the cue's present
        // heading, and the strength follows before the strike.
        const CueTurn turn(CueTurn::headingOf(game), stroke.heading, 1);
        for (const float angle : turn.angles()) {
            network->turn(angle);
        }
        network->releaseStrength(stroke.strength);
        network->shoot();
    });
    poll.start(pollMs);
    QCoreApplication::exec();
    const bool hostLeft = network->cornerText() == QLatin1String("host left");
    out << "ended: " << network->cornerText().toStdString() << std::endl;
    // The exit code given to the event loop is not used; success needs both tables that never
    // differed and a host that left by itself.
    return !differ && hostLeft ? agreed : failed;
}
