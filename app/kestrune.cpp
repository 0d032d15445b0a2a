#include "app/kestrune.h"

#include "app/windowcontrols.h"
#include "view/glwidget.h"

#include <QKeySequence>
#include <QShortcut>

Kestrune::Kestrune(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    ui.setupUi(this);
    ui.graphicsView->setMainWindow(this);
    // The form's text names the first player's colour, which is not known
    // before the first ball drops.
    ui.playerLabel->setText(QStringLiteral("Player 1"));
    // G shows and hides the aiming guide whatever has the focus; the form
    // gains no control for it.
    auto* guideKey = new QShortcut(QKeySequence(Qt::Key_G), this);
    connect(guideKey, SIGNAL(activated()), ui.graphicsView, SLOT(toggleGuideSlot()));
    // I and F1 likewise show and hide the table's news and the list of keys.
    GLWidget* view = ui.graphicsView;
    connect(new QShortcut(QKeySequence(Qt::Key_I), this), &QShortcut::activated, view,
            [view] { view->toggleNews(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, view,
            [view] { view->toggleKeys(); });
    // C lets the computer play Player 2, or gives the side back.
    connect(new QShortcut(QKeySequence(Qt::Key_C), this), &QShortcut::activated, view,
            [view] { view->toggleComputer(); });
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
