#pragma once

#include "game/observerscope.h"
#include "game/shotrecord.h"
#include "tools/play/shotresult.h"

class TableSession;

// Plays shots on a session's game with the game's own operations, as the
// player does at the window: turn the cue to the heading, set the strength
// as the slider does, strike, and let the shot run to rest.
class ShotRunner {
public:
    // Adds its record to the session's game's observers, for as long as the
    // runner lives.
    explicit ShotRunner(TableSession& session);
    ShotRunner(const ShotRunner&) = delete;
    ShotRunner& operator=(const ShotRunner&) = delete;

    ShotResult play(const Stroke& shot);
    // Lays the table again; the cue then points along +x, heading 0.
    void restart();

    ShotRecord& record() { return shotRecord; }
    // The heading the cue was last turned to, degrees (0 after a restart).
    double cueHeading() const { return heading; }

private:
    void aim(const Stroke& shot);
    // Steps tick by tick as the animation timer would, until the shot ends,
    // the limit is reached or the record asks to stop.
    void stepToRest();
    ShotResult describe(const Stroke& shot, bool ignored) const;

    TableSession& session;
    ShotRecord shotRecord;
    ObserverScope recording;
    // The heading the cue was last turned to, degrees.
    double heading = 0.0;
};
