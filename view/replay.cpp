/*
 * Plays a shot again on a scratch copy: start prepares the copy and shoots, the timer's ticks step
 * it until its balls rest, and stop reports the end before it runs the actions that wait kept.
 */
#include "view/replay.h"

#include <QTimer>

// The parameter has been moved from, so forward takes the member, which is declared before it and
// already built.
Replay::Replay(Controls controls, QObject* parent)
    : QObject(parent), controls(std::move(controls)), forward(this->controls),
      timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &Replay::tick);
}

void Replay::start(const Game& before)
{
    Game& shot = copy.game();
    copy.copy(before);
    shot.glWidget = &forward;
    shot.topView = before.topView;
    if (shot.topView) {
        const Game::Camera top = Game::topCamera();
        forward.setCamera(top.eye, top.center, top.up);
    } else {
        shot.followCamera();
    }
    running = true;
    shot.shoot();
    controls.repaint();
    timer->start(Game::animationIntervalMs);
}

void Replay::tick()
{
    Game& shot = copy.game();
    shot.timerStep();
    controls.repaint();
    if (!shot.ballsMoving) {
        stop();
    }
}

void Replay::stop()
{
    // A second stop does nothing, so finished is not reported twice for one replay.
    if (!running) {
        return;
    }
    timer->stop();
    running = false;
    controls.finished();
    // What waited may start a replay of its own; it runs after this list.
    std::vector<std::function<void()>> actions;
    actions.swap(waiting);
    for (const std::function<void()>& action : actions) {
        action();
    }
}

bool Replay::wait(std::function<void()> action)
{
    if (!running) {
        return false;
    }
    waiting.push_back(std::move(action));
    return true;
}
