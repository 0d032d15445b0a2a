#include "app/kestrune.h"

#include <QApplication>

// The global game (app/globalgame.cpp) has already laid the table from
// game_setup.cfg during static initialisation.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Kestrune window;
    window.show();
    QObject::connect(&application, SIGNAL(lastWindowClosed()), &application, SLOT(quit()));
    const int result = application.exec();
    return result;
}
