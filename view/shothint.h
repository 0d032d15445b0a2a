#pragma once

#include "game/aimprediction.h"
#include "game/stroke.h"

#include <QObject>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class BackgroundChoice;
class Game;

// The H key's hint: the shot that the strongest level of the computer would
// play for the player to shoot, either player, with or without the
// computer on. It is searched on a thread of its own as the computer's
// shots are, then drawn as the aiming guide draws a shot, in a colour of
// its own, with "hint: 123.4° at 37" (heading in degrees, strength) in the
// top left corner. Shift+H turns the cue to it and sets its strength as
// the computer does; the player still shoots. A restart, a shot or the C
// key drops it. It changes the game only through Shift+H.
class ShotHint : public QObject {
public:
    // An amber that nothing on the table has, apart from the guide's cyan.
    static constexpr QRgb colour = 0xffffb020;

    struct Controls {
        // Moves the slider's handle to a strength, 1 to 100.
        std::function<void(int)> showStrength;
        std::function<void()> repaint;
        // The shots since the last restart and the seed of the rack.
        std::function<int()> shotNumber;
    };

    ShotHint(Game& game, Controls controls, QObject* parent);

    // Shows a hint for the table as it is now, or hides the one shown.
    void toggle();
    // Hides it and drops its search.
    void drop();
    bool isShown() const { return shown; }
    bool isThinking() const;
    // The hint's shot, once its search is done.
    const std::optional<Stroke>& shot() const { return hinted; }
    // The hint's shot as the guide would predict it once the cue pointed
    // there; not valid while it is searched.
    const AimPrediction& prediction() const { return predicted; }
    // Turns the cue to the hint and sets its strength; nothing while no hint
    // is ready or a shot cannot be taken.
    void apply();

    // "hint: 123.4° at 37", or "hint: thinking…" while it is searched.
    QString label() const;

private:
    void found(const Stroke& shot);

    Game& game;
    Controls controls;
    BackgroundChoice* search;
    bool shown = false;
    std::optional<Stroke> hinted;
    AimPrediction predicted;
};
