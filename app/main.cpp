/*
 * Runs the program from its arguments to its exit status. Requests for help or the version are
 * answered first, then the network options are taken out, and only then does the toolkit start
 * with what is left. For a network game, startNetwork hosts or joins with the global game and ties
 * its callbacks to the window's view. When the event loop ends, a network game is left before the
 * window is destroyed.
 */
#include "app/displayopening.h"
#include "app/globalgame.h"
#include "app/kestrune.h"
#include "app/programarguments.h"
#include "network/networkgame.h"
#include "view/glwidget.h"
#include "view/sound/soundoutput.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int usageError = 2;

// Flushing makes a line appear at once even when standard output is a pipe, which would otherwise
// buffer it.
void printLine(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// The host's table is the setup file's text; the joiner lays the host's.
std::unique_ptr<NetworkGame> startNetwork(const ProgramArguments::Network& options, GLWidget& view)
{
    NetworkGame::Hooks hooks;
    // The hooks hold the view by reference, so the network game must not outlive the window; main
    // declares it after the window, so it is destroyed first.
    hooks.changed = [&view] { view.updateGL(); };
    hooks.tableLaid = [&view] { view.networkTableLaid(); };
    hooks.applied = [&view](const Operation& operation) {
        view.networkOperationApplied(
            operation.kind == Operation::Kind::Strength ? operation.strengthValue : 0);
    };
    hooks.said = printLine;
    NetworkGame::Options settings;
    settings.port = quint16(options.port);
    if (options.host) {
        QString error;
        const std::optional<std::string> text =
            NetworkGame::setupTextOf(game.setup.fileName, error);
        if (!text) {
            printLine(error);
            return nullptr;
        }
        return std::unique_ptr<NetworkGame>(
            NetworkGame::host(game, *text, settings, std::move(hooks), nullptr));
    }
    const std::optional<PairingCode> code =
        PairingCode::parse(QString::fromStdString(options.code));
    if (!code) {
        printLine(QStringLiteral("not a code: ") + QString::fromStdString(options.code));
        return nullptr;
    }
    // Until the host's table comes, the window shows the default rack, not
    // the working directory's setup file.
    game.setup.text = std::string();
    game.restart();
    game.updateStatus();
    return std::unique_ptr<NetworkGame>(NetworkGame::join(
        game, QString::fromStdString(options.address), *code, settings, std::move(hooks), nullptr));
}

} // namespace

// The global game (app/globalgame.cpp) has already laid the table from
// game_setup.cfg during static initialisation.
int main(int argc, char* argv[])
{
    // Asked before the network options are parsed, so --host 99999 --help prints the help and
    // returns 0 instead of a port error.
    switch (ProgramArguments::of(argc, argv)) {
    case ProgramArguments::Request::Help:
        std::fputs(ProgramArguments::usage().c_str(), stdout);
        return 0;
    case ProgramArguments::Request::Version:
        std::fputs(ProgramArguments::version().c_str(), stdout);
        return 0;
    case ProgramArguments::Request::Play:
        break;
    }
    std::string error;
    const std::optional<ProgramArguments::Network> network =
        ProgramArguments::takeNetwork(argc, argv, error);
    // A missing network value also means a plain local game, so the error text tells the two
    // apart.
    if (!error.empty()) {
        std::fprintf(stderr, "kestrune: %s\n", error.c_str());
        return usageError;
    }
    // Before Qt starts its threads.
    SoundOutput::quietLibraryLogs();
    DisplayOpening opening;
    QApplication application(argc, argv);
    opening.succeeded();
    Kestrune window;
    std::unique_ptr<NetworkGame> networkGame;
    if (network) {
        networkGame = startNetwork(*network, *window.ui.graphicsView);
        if (!networkGame) {
            return usageError;
        }
        window.ui.graphicsView->setNetworkGame(networkGame.get());
    }
    window.show();
    QObject::connect(&application, SIGNAL(lastWindowClosed()), &application, SLOT(quit()));
    const int result = application.exec();
    if (networkGame) {
        // The other side is told, within a fifth of a second.
        networkGame->leave();
        window.ui.graphicsView->setNetworkGame(nullptr);
        // The application's loop has ended, so a local one keeps events running for 200 ms.
        QEventLoop goodbye;
        QTimer::singleShot(200, &goodbye, &QEventLoop::quit);
        goodbye.exec();
    }
    return result;
}
