#include "app/kestrune.h"

#include "view/glwidget.h"

Kestrune::Kestrune(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    ui.setupUi(this);
    ui.graphicsView->setMainWindow(this);
    // The form's text names the first player's colour, which is not known
    // before the first ball drops.
    ui.playerLabel->setText(QStringLiteral("Player 1"));
}

Kestrune::~Kestrune() = default;
