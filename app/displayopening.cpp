#include "app/displayopening.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// The toolkit hands back its default handler when none was installed.
QtMessageHandler previousHandler = nullptr;
bool watching = false;
std::vector<HeldMessage> held;

// What the X platform says when it cannot connect, before the display's
// name (empty when none was given).
const char* const connectFailure = "could not connect to display";

bool isPlatformCategory(const char* category)
{
    return category != nullptr && std::strncmp(category, "qt.qpa", 6) == 0;
}

} // namespace

DisplayOpening::DisplayOpening()
{
    watching = true;
    previousHandler = qInstallMessageHandler(&DisplayOpening::handle);
}

DisplayOpening::~DisplayOpening()
{
    succeeded();
}

void DisplayOpening::succeeded()
{
    if (!watching) {
        return;
    }
    watching = false;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}

std::string DisplayOpening::failureLine(const std::vector<std::string>& platformMessages)
{
    // Without the X platform's own words, the toolkit's first one says why.
    std::string reason = platformMessages.empty() ? "no platform" : platformMessages.front();
    for (const std::string& message : platformMessages) {
        if (message.rfind(connectFailure, 0) != 0) {
            continue;
        }
        std::string name = message.substr(std::strlen(connectFailure));
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        reason = name.empty() ? "DISPLAY is not set" : "cannot connect to " + name;
    }
    return "kestrune: cannot open the display (" + reason +
           "); start it in a desktop session, or under xvfb-run\n";
}

void DisplayOpening::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::vector<std::string> platformMessages;
        for (const HeldMessage& message : held) {
            platformMessages.push_back(message.text.toStdString());
        }
        std::fputs(failureLine(platformMessages).c_str(), stderr);
        std::fflush(stderr);
        // The toolkit is half started: nothing of it is taken down.
        std::_Exit(1);
    }
    if (isPlatformCategory(context.category)) {
        held.push_back({type, context.category, text});
        return;
    }
    previousHandler(type, context, text);
}
