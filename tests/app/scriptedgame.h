#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class ViewScene;

// A whole game of up to 40 strokes of varied heading and strength, played
// through the game's own operations in a window, for comparing games
// played with and without the view's additions.
class ScriptedGame {
public:
    struct Outcome {
        std::uint64_t hash = 0;
        int groupState = 0;
        int currentPlayer = 0;
        QString label;
        int shots = 0;
    };

    // `beforeStroke` runs after each aim and strength are set, before the
    // stroke; it draws the view as aiming does.
    static Outcome play(ViewScene& scene, const std::function<void()>& beforeStroke);
};
