#pragma once

#include "ui_kestrune.h"

#include <QMainWindow>

// The main window: the GL view on the left, the player label, the strength
// slider and the buttons on the right. Every control is wired to a slot of
// the view by the form; the window has no slots of its own. The view writes
// into `ui.playerLabel` and resets `ui.strengthSlider` through its pointer
// to the window.
class Kestrune : public QMainWindow {
    Q_OBJECT

public:
    explicit Kestrune(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Kestrune() override;

    Ui::KestruneClass ui;
};
