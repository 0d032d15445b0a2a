#pragma once

#include "game/gameview.h"

#include <array>
#include <string>

// A view without a window: it draws nothing and keeps what the game shows,
// the player label's text above all, so that tools can report it. There is
// no timer either: the tools step a shot themselves.
class SilentView : public GameView {
public:
    void setStatusText(const std::string& text) override { labelText = text; }
    void updateGL() override { ++repaintCount; }
    void setClearColor(float red, float green, float blue, float alpha) override
    {
        clear = {red, green, blue, alpha};
    }

    // The window's player label reads "Player 1" before the game sets it.
    const std::string& label() const { return labelText; }
    int repaints() const { return repaintCount; }
    // The background the game last asked for, components 0 to 1.
    const std::array<float, 4>& clearColor() const { return clear; }

private:
    std::string labelText = "Player 1";
    int repaintCount = 0;
    std::array<float, 4> clear = {0.0f, 0.0f, 0.0f, 1.0f};
};
