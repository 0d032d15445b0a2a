#include "tools/tablepicture.h"

#include "tools/tablesession.h"
#include "view/offscreenview.h"

#include <QBuffer>
#include <QGuiApplication>

#include <stdexcept>

namespace {

// OpenGL contexts need the toolkit's platform, hence an application object.
// The tool makes one only when it draws; it lives until the program ends.
void ensureGuiApplication()
{
    if (QGuiApplication::instance()) {
        return;
    }
    // Without a display the platform would abort the program.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        throw std::runtime_error(
            "drawing needs a display for OpenGL: run the tool under xvfb-run where there is none");
    }
    static int argc = 1;
    static char name[] = "kestrune-table";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    static_cast<void>(application);
}

} // namespace

QImage TablePicture::render(TableSession& session, const QSize& size, bool followView)
{
    ensureGuiApplication();
    OffscreenView view(size);
    Game& game = session.game();
    const std::array<float, 4>& clear = session.view().clearColor();
    view.setClearColor(clear[0], clear[1], clear[2], clear[3]);

    GameView* const silent = game.glWidget;
    const bool wasTopView = game.topView;
    game.glWidget = &view;
    if (followView && game.topView) {
        game.toggleView();
    }
    const QImage picture = view.render(game);
    game.topView = wasTopView;
    game.glWidget = silent;
    return picture;
}

QByteArray TablePicture::png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
