/*
 * Keeps a log of a game's calls to its view for tests to read. Each override stores its arguments
 * in a list of its own or steps a counter, and also appends a short text to one shared event list,
 * so a test can check the values as well as the order across different calls. Nothing is drawn and
 * no timer runs: the running flag just follows the latest start or stop.
 */
#pragma once

#include "game/game.h"
#include "game/gameview.h"
#include "geometry/point.h"
#include "geometry/vector.h"

#include <functional>
#include <string>
#include <vector>

// A view that only records what the game asks of it, in order.
class RecordingView : public GameView {
public:
    using Camera = Game::Camera;
    struct ClearColor {
        float red;
        float green;
        float blue;
        float alpha;
    };

    void setStatusText(const std::string& text) override
    {
        statusTexts.push_back(text);
        events.push_back("status " + text);
    }
    void startAnimationTimer(int milliseconds) override
    {
        timerStarts.push_back(milliseconds);
        timerRunning = true;
        events.push_back("start " + std::to_string(milliseconds));
    }
    void stopAnimationTimer() override
    {
        ++timerStops;
        timerRunning = false;
        events.push_back("stop");
    }
    void setCamera(const Point& eye, const Point& center, const Vector& up) override
    {
        cameras.push_back({eye, center, up});
        events.push_back("camera");
    }
    void updateGL() override
    {
        ++repaints;
        events.push_back("repaint");
        // The repaint is counted and logged before this hook runs, so the hook finds it in both
        // records. Calling an empty std::function would throw.
        if (onUpdateGL) {
            onUpdateGL();
        }
    }
    void setClearColor(float red, float green, float blue, float alpha) override
    {
        clearColors.push_back({red, green, blue, alpha});
        events.push_back("clear");
    }

    std::vector<std::string> statusTexts;
    std::vector<int> timerStarts;
    int timerStops = 0;
    bool timerRunning = false;
    std::vector<Camera> cameras;
    int repaints = 0;
    std::vector<ClearColor> clearColors;
    std::vector<std::string> events;
    // Called at every repaint, to look at the game as it is drawn.
    std::function<void()> onUpdateGL;
};
