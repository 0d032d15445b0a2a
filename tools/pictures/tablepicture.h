#pragma once

#include "tools/pictures/tablemark.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

class TableSession;

// The table of a session drawn as the game's window draws it, into a
// picture of a given size in pixels: the game's own drawing, camera and
// lighting in an offscreen OpenGL context, the background the game last
// set, the cue at the white ball while the balls rest.
class TablePicture {
public:
    // What to draw besides the table: the aiming guide as the window's G
    // key shows it, and rings painted over the table where they lie.
    struct Extras {
        bool guide = false;
        std::vector<TableMark> rings;
    };

    // Throws std::runtime_error when no OpenGL context can be had.
    static QImage render(TableSession& session, const QSize& size, bool followView,
                         const Extras& extras);

    static QByteArray png(const QImage& picture);
};
