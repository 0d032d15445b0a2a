#include "app/displayopening.h"
#include "app/kestrune.h"
#include "app/programarguments.h"
#include "view/sound/soundoutput.h"

#include <QApplication>

#include <cstdio>

// The global game (app/globalgame.cpp) has already laid the table from
// game_setup.cfg during static initialisation.
int main(int argc, char* argv[])
{
    switch (ProgramArguments::of(argc, argv)) {
    case ProgramArguments::Request::Help:
        std::fputs(ProgramArguments::usage().c_str(), stdout);
        return 0;
    case ProgramArguments::Request::Version:
        std::fputs(ProgramArguments::version().c_str(), stdout);
        return 0;
    case ProgramArguments::Request::Play:
        break;
    }
    // Before Qt starts its threads.
    SoundOutput::quietLibraryLogs();
    DisplayOpening opening;
    QApplication application(argc, argv);
    opening.succeeded();
    Kestrune window;
    window.show();
    QObject::connect(&application, SIGNAL(lastWindowClosed()), &application, SLOT(quit()));
    const int result = application.exec();
    return result;
}
