/*
 * Keeps the keys and mouse actions in one table and formats it as aligned text lines. A row with a
 * shortcut also names the GLWidget method it triggers; the mouse rows leave both at their
 * defaults.
 */
#include "view/keytable.h"

#include "view/glwidget.h"

#include <algorithm>

namespace {

// The keys' column, characters.
constexpr std::size_t keyColumnWidth = 14;

} // namespace

const std::vector<KeyTable::Entry>& KeyTable::entries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the rows is the order of the printed lines.
    static const std::vector<Entry> table = {
        {"drag", "turn the cue, any mouse button held (100 pixels a radian)"},
        {"Shift-drag", "turn the cue a tenth as far (1000 pixels a radian)"},
        {"Ctrl-drag", "in the view from above, carry the white ball to a free point"},
        {"right button", "release to shoot; release again to finish the shot at once"},
        {"G", "the aiming guide, then the whole shot, then neither", Qt::Key_G,
         &GLWidget::toggleGuideSlot},
        {"I", "show or hide the table's news: groups, balls left, last shot", Qt::Key_I,
         &GLWidget::toggleNews},
        {"C", "let the computer play Player 2, or take the side back", Qt::Key_C,
         &GLWidget::toggleComputer},
        {"Ctrl+Z", "take the last shot back (against the computer, its reply too)",
         Qt::CTRL | Qt::Key_Z, &GLWidget::takeBack},
        {"Ctrl+Shift+Z", "play a shot taken back again, one a press",
         Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &GLWidget::playAgain},
        {"R", "watch the last shot again; R again stops it", Qt::Key_R, &GLWidget::replayLastShot},
        {"S", "save the table as position-001.cfg (the next free number) here", Qt::Key_S,
         &GLWidget::savePosition},
        {"M", "turn the sound off, or on again (kept for the next start)", Qt::Key_M,
         &GLWidget::toggleSound},
        {"F1", "show or hide this list of keys", Qt::Key_F1, &GLWidget::toggleKeys},
    };
    return table;
}

std::vector<std::string> KeyTable::lines()
{
    std::vector<std::string> lines;
    for (const Entry& entry : entries()) {
        const std::string key = entry.key;
        // The min keeps the unsigned subtraction from wrapping on a key wider than the column. "G"
        // gets 13 spaces and "Ctrl+Shift+Z" 2; an empty key gets 14, and one of 14 characters or
        // more none, so its action follows directly.
        const std::size_t padding = keyColumnWidth - std::min(keyColumnWidth, key.size());
        lines.push_back(key + std::string(padding, ' ') + entry.action);
    }
    return lines;
}
