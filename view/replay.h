#pragma once

#include "game/gameview.h"
#include "game/scratchtable.h"

#include <QObject>

#include <functional>
#include <vector>

class QTimer;

// The last shot watched again (R): struck once more on a copy of the table
// before it, under the camera it was struck under, one animation tick every
// 20 ms as the game plays a shot, the view drawing the copy meanwhile. The
// game itself is not touched; input that would change it waits until the
// replay ends and then runs in the order it came.
class Replay : public QObject {
    Q_OBJECT

public:
    struct Controls {
        // What the copy asks of the view: the camera, the background and a
        // repaint. Its texts and its timer stay its own.
        std::function<void(const Point&, const Point&, const Vector&)> setCamera;
        std::function<void(float, float, float, float)> setClearColor;
        std::function<void()> repaint;
        // The replay has ended: the view puts the game's camera and
        // background back.
        std::function<void()> finished;
    };

    Replay(Controls controls, QObject* parent);

    // Plays the shot struck from `before` (its topView the camera).
    void start(const Game& before);
    // Ends it at once; the input that waited runs.
    void stop();
    bool isRunning() const { return running; }
    // The copy the view draws while the replay runs.
    const Game& table() const { return copy.game(); }

    // While the replay runs, keeps `action` for its end and answers true;
    // otherwise answers false and the caller acts now.
    bool wait(std::function<void()> action);

    // One animation tick of the copy, then a repaint; at rest the replay
    // ends. The replay's timer calls it every 20 ms.
    void tick();

private:
    // Hands the copy's requests on to the view.
    class Forward : public GameView {
    public:
        explicit Forward(const Controls& controls) : controls(controls) {}
        void setCamera(const Point& eye, const Point& center, const Vector& up) override
        {
            controls.setCamera(eye, center, up);
        }
        void updateGL() override { controls.repaint(); }
        void setClearColor(float red, float green, float blue, float alpha) override
        {
            controls.setClearColor(red, green, blue, alpha);
        }

    private:
        const Controls& controls;
    };

    Controls controls;
    Forward forward;
    ScratchTable copy;
    QTimer* timer;
    bool running = false;
    std::vector<std::function<void()>> waiting;
};
