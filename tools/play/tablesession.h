#pragma once

#include "game/game.h"
#include "tools/play/silentview.h"

#include <memory>
#include <optional>
#include <string>

// A game laid as the program lays it, shown in a silent view. Without a
// setup file it gets the default table and rack; with a seed every rack's
// jitter comes from that seed instead of the clock, so that a run can be
// repeated exactly.
class TableSession {
public:
    // Throws InputError when `table` names no readable file.
    TableSession(const std::optional<std::string>& table, std::optional<unsigned> seed);
    ~TableSession();
    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    Game& game() { return *playing; }
    const Game& game() const { return *playing; }
    SilentView& view() { return silentView; }
    const SilentView& view() const { return silentView; }

    // The game lays the balls of the setup file `table` (it holds a white
    // ball, numbered 0), not the default rack. Throws InputError when
    // `table` names no readable file.
    static bool laysTheFileBalls(const std::string& table);

    // What the window's Restart button does: lay the table again and show
    // the player to shoot.
    void restart();

private:
    SilentView silentView;
    std::unique_ptr<Game> playing;
};
