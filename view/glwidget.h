#pragma once

#include "game/game.h"
#include "game/gameview.h"
#include "game/shotrecord.h"
#include "geometry/point.h"
#include "view/overlayimage.h"

#include <QOpenGLWidget>
#include <QRect>
#include <QStringList>

#include <memory>
#include <string>

class ComputerTurn;
class NetworkGame;
class CornerNote;
class Kestrune;
class Practice;
class Replay;
class WhiteDrag;
class QMouseEvent;
class QTimer;
class SoundPlayer;

// The OpenGL view of the table. It owns the rendering state and the 20 ms
// animation timer, turns mouse input into aiming and shooting, and is the
// game's only way to reach the window. Every player request goes to the
// global game; the game calls back through GameView.
class GLWidget : public QOpenGLWidget, public GameView {
    Q_OBJECT

public:
    explicit GLWidget(QWidget* parent);
    ~GLWidget() override;

    void setMainWindow(Kestrune* window);

    void setStatusText(const std::string& text) override;
    void startAnimationTimer(int milliseconds) override;
    void stopAnimationTimer() override;
    // Takes effect at once, also outside painting: the view's context is
    // made current first. Before the context exists it does nothing, since
    // initializeGL places the top-view camera anyway.
    void setCamera(const Point& eye, const Point& center, const Vector& up) override;
    // Repaints at once.
    void updateGL() override;
    // Like setCamera, acts on the view's context at once.
    void setClearColor(float red, float green, float blue, float alpha) override;

    // The slider's position at the start, as the form sets it, and after
    // every restart: strength 76.
    static constexpr int sliderStartValue = 75;
    // The strength at the slider's last value (Game::strengthAtSlider).
    int getStrength() const { return strength; }
    // What G shows over the scene, in the order it cycles through: nothing
    // (at the start), the aiming guide to the next contacts, the whole shot.
    enum class Guide { Off, NextContacts, WholeShot };
    Guide guide() const { return guideMode; }
    // Whether the guide is drawn in either form.
    bool isGuideShown() const { return guideMode != Guide::Off; }
    // Whether the table's news and the list of keys are drawn over the
    // scene; both off at the start.
    bool isNewsShown() const { return newsShown; }
    bool isKeysShown() const { return keysShown; }
    // Show or hide them and repaint. The game is not told. They are plain
    // functions, not slots: the window's keys reach them directly.
    void toggleNews();
    void toggleKeys();

    // The M key: sound off, or on again.
    void toggleSound();
    const SoundPlayer& sound() const { return *soundPlayer; }
    SoundPlayer& sound() { return *soundPlayer; }

    // The C key: the computer plays Player 2, or no longer does.
    void toggleComputer();
    const ComputerTurn& computer() const { return *computerTurn; }
    // The view's record of the last shot, which the table's news reads.
    const ShotRecord& shotRecord() const { return lastShot; }

    // Ctrl+Z takes the last move back, Ctrl+Shift+Z plays a move taken back
    // again (Practice).
    void takeBack();
    void playAgain();
    // Take-backs, plays again and the white ball put by hand; on at the
    // start, off for a game whose other player is elsewhere.
    void setPracticeMovesAllowed(bool allowed);
    const Practice& practice() const { return *practiceMoves; }
    // R: the last shot watched again from the table before it; R during it
    // stops it. Input that would change the table waits until it ends.
    void replayLastShot();
    bool isReplaying() const;
    // S: the table written to the working directory as position-NNN.cfg
    // (PositionFile); the top right corner says so, or why not.
    void savePosition();
    // A game with a player on another computer: aiming, the strength, the
    // stroke and Restart go through `network`, which sends them and takes
    // them only in this side's turn; the computer and the practice moves
    // are off, and the corner shows the network's text.
    void setNetworkGame(NetworkGame* network);
    // The network laid a table: the record, the slider and the picture
    // start again, as at a restart.
    void networkTableLaid();
    // The other player's operation was applied: the slider shows their
    // strength, and the scene is repainted.
    void networkOperationApplied(int strength);

    // The note in the top right corner, empty when none.
    QString cornerNote() const;

    // The viewport for a drawing surface of width x height pixels: the
    // height kept, the width made 694:559 of it and centred, with integer
    // division truncating toward zero (x is negative on a narrow surface).
    static QRect viewportFor(int width, int height);

public slots:
    void restartSlot();
    void strengthSlot();
    void strengthValueSlot(int s);
    void changeViewSlot();

protected slots:
    void timerSlot();

    // Declared after the slots above, so that their meta-object indices stay
    // 0 to 4 in their order.
public slots:
    // The next form of the guide (Guide), and a repaint. The game is not
    // told.
    void toggleGuideSlot();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // Makes the view's context current when painting has not already done
    // so; false while no context exists yet.
    bool makeContextCurrent();
    // Sets the viewport for a widget of w x h device-independent pixels.
    void applyViewport(int w, int h);
    // The guide over the scene, while a shot can be taken.
    void drawGuide();
    // A panel of text lines over the scene at `place`.
    void drawPanel(const QStringList& lines, OverlayImage::Place place);
    // The computer's corner text, while it plays Player 2.
    void drawComputerText();
    // The right button's stroke, or the end of a rolling shot at once.
    void strike();
    // A Ctrl-press: carries the white ball in the view from above; does
    // nothing in the follow view.
    void beginWhiteDrag();
    void carryWhite(QMouseEvent* e);
    void dropWhite();
    // The table the frame shows: the game's, the replay's copy, or the copy
    // the white ball is carried on.
    const Game& shownTable() const;
    // After a replay: the game's own camera and background again.
    void replayFinished();
    // The right button released over the view.
    void rightButtonReleased();

    int strength;
    Point lastPos;
    Kestrune* mainWindow = nullptr;
    NetworkGame* network = nullptr;
    QTimer* timer;
    Guide guideMode = Guide::Off;
    bool newsShown = false;
    bool keysShown = false;
    ShotRecord lastShot;
    ComputerTurn* computerTurn;
    std::unique_ptr<Practice> practiceMoves;
    CornerNote* note;
    std::unique_ptr<WhiteDrag> whiteDrag;
    Replay* replay;
    // A Ctrl-drag in the follow view, which does nothing.
    bool idleDrag = false;
    std::unique_ptr<SoundPlayer> soundPlayer;
    // The camera as the game last placed it: the sounds' listener.
    Game::Camera listener = Game::topCamera();
};
