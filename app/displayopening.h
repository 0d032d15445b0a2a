#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// Watches the toolkit while it opens the display. When no display can be
// opened the toolkit would abort with advice to reinstall; instead the
// program prints one line that says what is wrong and exits with status 1.
// The toolkit's messages about its platform are held back meanwhile and
// passed on once the display is open.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    // The display is open: the held messages go to the toolkit's handler.
    void succeeded();

    // The line printed for a failure, from the toolkit's platform messages.
    static std::string failureLine(const std::vector<std::string>& platformMessages);

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
};
