#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QTimer;

// A short note in the scene's top right corner for three seconds: what a
// key just did ("saved position-001.cfg") or why it did nothing.
class CornerNote : public QObject {
    Q_OBJECT

public:
    static constexpr int shownMs = 3000;

    // `repaint` is called when the note goes.
    CornerNote(std::function<void()> repaint, QObject* parent);

    // Shows `text` from now on for shownMs, in place of any note before.
    void show(const QString& text);
    // The note on show, empty when none.
    const QString& text() const { return note; }

    // Over the visible part of `viewport` (device pixels).
    void draw(const QRect& viewport, int surfaceWidth, qreal pixelRatio) const;

private:
    std::function<void()> repaint;
    QString note;
    QTimer* timer;
};
