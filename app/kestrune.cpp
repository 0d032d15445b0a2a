#include "app/kestrune.h"

#include "app/windowcontrols.h"
#include "view/glwidget.h"
#include "view/keytable.h"

#include <QKeySequence>
#include <QShortcut>

Kestrune::Kestrune(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    ui.setupUi(this);
    ui.graphicsView->setMainWindow(this);
    // The form's text names the first player's colour, which is not known
    // before the first ball drops.
    ui.playerLabel->setText(QStringLiteral("Player 1"));
    // The view's keys work whatever has the focus; the form gains no
    // control for them.
    GLWidget* view = ui.graphicsView;
    for (const KeyTable::Entry& entry : KeyTable::entries()) {
        if (entry.trigger) {
            connect(new QShortcut(QKeySequence(entry.shortcut), this), &QShortcut::activated, view,
                    entry.trigger);
        }
    }
}

Kestrune::~Kestrune() = default;

void WindowControls::setPlayerLabel(Kestrune& window, const QString& text)
{
    window.ui.playerLabel->setText(text);
}

void WindowControls::setStrengthSlider(Kestrune& window, int value)
{
    window.ui.strengthSlider->setValue(value);
}
