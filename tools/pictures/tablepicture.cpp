#include "tools/pictures/tablepicture.h"

#include "geometry/vector.h"
#include "tools/play/tablesession.h"
#include "view/offscreenview.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <cmath>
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

// Red rings, 2 cm outside each mark's radius, drawn under the camera the
// picture was taken with.
void ringMarks(QImage& picture, OffscreenView& view, const std::vector<TableMark>& rings)
{
    if (rings.empty()) {
        return;
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 32, 32), 2.0));
    painter.setBrush(Qt::NoBrush);
    for (const TableMark& ring : rings) {
        const QPointF centre = view.pixelOf(ring.centre);
        const QPointF edge = view.pixelOf(ring.centre + Vector(ring.radius + 2.0f, 0.0f, 0.0f));
        const double radius = std::hypot(edge.x() - centre.x(), edge.y() - centre.y());
        painter.drawEllipse(centre, radius, radius);
    }
}

} // namespace

QImage TablePicture::render(TableSession& session, const QSize& size, bool followView,
                            const Extras& extras)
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
    QImage picture = view.render(game, extras.guide);
    ringMarks(picture, view, extras.rings);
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
