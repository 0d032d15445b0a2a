/*
 * Holds one text until a single-shot timer empties it and repaints; showing a note does not itself
 * repaint, so the caller must.
 */
#include "view/cornernote.h"

#include "view/cornertext.h"
#include "view/overlayimage.h"

#include <QTimer>

CornerNote::CornerNote(std::function<void()> repaint, QObject* parent)
    : QObject(parent), repaint(std::move(repaint)), timer(new QTimer(this))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] {
        note.clear();
        this->repaint();
    });
}

void CornerNote::show(const QString& text)
{
    note = text;
    // Restarts the timer if it is running, so a newer note gets its full 3000 ms.
    timer->start(shownMs);
}

void CornerNote::draw(const QRect& viewport, int surfaceWidth, qreal pixelRatio) const
{
    if (!note.isEmpty()) {
        CornerText::draw(note, viewport, surfaceWidth, pixelRatio, OverlayImage::Place::TopRight);
    }
}
