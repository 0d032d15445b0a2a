#include "view/glwidget.h"

#include "app/globalgame.h"
#include "app/windowcontrols.h"
#include "game/positionfile.h"
#include "game/whiteplacement.h"
#include "geometry/vector.h"
#include "network/networkgame.h"
#include "view/aimguide.h"
#include "view/computerturn.h"
#include "view/cornernote.h"
#include "view/cornertext.h"
#include "view/keytable.h"
#include "view/practice.h"
#include "view/replay.h"
#include "view/scenesetup.h"
#include "view/sound/soundplayer.h"
#include "view/tablenews.h"
#include "view/whitedrag.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>

#include <GL/gl.h>

namespace {

// A horizontal drag of this many pixels turns the aim by one radian; with
// Shift held, for thin cuts, ten times as many.
constexpr double pixelsPerRadian = 100.0;
constexpr double finePixelsPerRadian = 1000.0;

} // namespace

GLWidget::GLWidget(QWidget* parent)
    : QOpenGLWidget(parent), strength(Game::strengthAtSlider(sliderStartValue)), lastPos(0, 0, 0),
      lastShot(game), soundPlayer(std::make_unique<SoundPlayer>())
{
    timer = new QTimer(this);
    connect(timer, SIGNAL(timeout()), this, SLOT(timerSlot()));
    game.glWidget = this;
    game.observers.add(lastShot);
    game.observers.add(soundPlayer->sounds());
    ComputerTurn::Controls controls;
    controls.showStrength = [this](int s) {
        WindowControls::setStrengthSlider(*mainWindow, s - 1);
    };
    controls.repaint = [this] { updateGL(); };
    controls.strokeStarting = [this] { practiceMoves->strokeStarting(); };
    controls.mayPlay = [this] { return practiceMoves->computerMayStart() && !replay->isRunning(); };
    computerTurn = new ComputerTurn(game, controls, this);
    Practice::Controls practiceControls;
    practiceControls.showStrength = controls.showStrength;
    practiceMoves = std::make_unique<Practice>(game, *computerTurn, lastShot, practiceControls);
    note = new CornerNote([this] { updateGL(); }, this);
    whiteDrag = std::make_unique<WhiteDrag>();
    Replay::Controls replayControls;
    replayControls.setCamera = [this](const Point& eye, const Point& center, const Vector& up) {
        setCamera(eye, center, up);
    };
    replayControls.setClearColor = [this](float red, float green, float blue, float alpha) {
        setClearColor(red, green, blue, alpha);
    };
    replayControls.repaint = [this] { updateGL(); };
    replayControls.finished = [this] { replayFinished(); };
    replay = new Replay(replayControls, this);
}

// The game's pointer to the view is left as it is: the game is not used
// after the window has gone. The view's own record and sounds leave its
// observers.
GLWidget::~GLWidget()
{
    game.observers.remove(soundPlayer->sounds());
    game.observers.remove(lastShot);
}

void GLWidget::setMainWindow(Kestrune* window)
{
    mainWindow = window;
}

void GLWidget::setStatusText(const std::string& text)
{
    WindowControls::setPlayerLabel(*mainWindow,
                                   QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void GLWidget::startAnimationTimer(int milliseconds)
{
    timer->start(milliseconds);
}

void GLWidget::stopAnimationTimer()
{
    timer->stop();
}

void GLWidget::setCamera(const Point& eye, const Point& center, const Vector& up)
{
    listener = Game::Camera{eye, center, up};
    if (!makeContextCurrent()) {
        return;
    }
    SceneSetup::placeCamera(eye, center, up);
}

void GLWidget::updateGL()
{
    repaint();
}

void GLWidget::setClearColor(float red, float green, float blue, float alpha)
{
    if (!makeContextCurrent()) {
        return;
    }
    glClearColor(red, green, blue, alpha);
}

QRect GLWidget::viewportFor(int width, int height)
{
    return SceneSetup::viewportFor(width, height);
}

void GLWidget::restartSlot()
{
    if (replay->wait([this] { restartSlot(); })) {
        return;
    }
    // Over the network both players must agree; the table is laid when
    // they have.
    if (network) {
        network->askRestart();
        return;
    }
    soundPlayer->clear();
    lastShot.clear();
    practiceMoves->clear();
    computerTurn->cancel();
    game.restart();
    game.updateStatus();
    WindowControls::setStrengthSlider(*mainWindow, sliderStartValue);
    updateGL();
}

void GLWidget::strengthSlot()
{
    if (replay->wait([this] { strengthSlot(); })) {
        return;
    }
    // The computer sets its own strength when it strikes; a change now
    // would alter the cue it has searched with.
    if (computerTurn->ownsTurn() && !game.ballsMoving) {
        return;
    }
    if (network) {
        if (!network->releaseStrength(strength)) {
            return;
        }
    } else {
        game.setStrength(strength);
    }
    // The guide shows the stroke's strength; the plain scene does not change
    // with it and is not repainted.
    if (isGuideShown()) {
        updateGL();
    }
}

void GLWidget::strengthValueSlot(int s)
{
    strength = Game::strengthAtSlider(s);
}

void GLWidget::changeViewSlot()
{
    if (replay->wait([this] { changeViewSlot(); })) {
        return;
    }
    game.toggleView();
}

void GLWidget::toggleGuideSlot()
{
    guideMode = guideMode == Guide::Off            ? Guide::NextContacts
                : guideMode == Guide::NextContacts ? Guide::WholeShot
                                                   : Guide::Off;
    updateGL();
}

void GLWidget::toggleNews()
{
    newsShown = !newsShown;
    updateGL();
}

void GLWidget::toggleKeys()
{
    keysShown = !keysShown;
    updateGL();
}

void GLWidget::toggleSound()
{
    soundPlayer->toggleMuted();
}

void GLWidget::toggleComputer()
{
    if (network) {
        return;
    }
    computerTurn->toggle();
}

void GLWidget::takeBack()
{
    if (replay->wait([this] { takeBack(); })) {
        return;
    }
    // A rolling shot taken back is heard no more.
    soundPlayer->clear();
    practiceMoves->takeBack();
}

void GLWidget::playAgain()
{
    if (replay->wait([this] { playAgain(); })) {
        return;
    }
    practiceMoves->playAgain();
}

void GLWidget::setNetworkGame(NetworkGame* networkGame)
{
    network = networkGame;
    setPracticeMovesAllowed(network == nullptr);
    updateGL();
}

void GLWidget::networkTableLaid()
{
    soundPlayer->clear();
    lastShot.clear();
    practiceMoves->clear();
    WindowControls::setStrengthSlider(*mainWindow, sliderStartValue);
    updateGL();
}

void GLWidget::networkOperationApplied(int operationStrength)
{
    if (operationStrength > 0) {
        WindowControls::setStrengthSlider(*mainWindow, operationStrength - 1);
    }
    updateGL();
}

void GLWidget::setPracticeMovesAllowed(bool allowed)
{
    practiceMoves->setEnabled(allowed);
}

void GLWidget::savePosition()
{
    if (game.ballsMoving) {
        note->show(QStringLiteral("not saved while the balls roll"));
    } else {
        const PositionFile::Result saved = PositionFile::save(game, ".");
        const QString name = QString::fromStdString(saved.name);
        note->show(saved.saved ? QStringLiteral("saved %1").arg(name)
                               : QStringLiteral("could not save %1: %2")
                                     .arg(name, QString::fromStdString(saved.reason)));
    }
    updateGL();
}

QString GLWidget::cornerNote() const
{
    return note->text();
}

void GLWidget::timerSlot()
{
    game.timerStep();
    // The sounds start with the frame that draws them.
    soundPlayer->playDue(listener);
    updateGL();
}

void GLWidget::mousePressEvent(QMouseEvent* e)
{
    // The pointer is hidden while a button is held.
    setCursor(Qt::BlankCursor);
    const QPoint position = e->position().toPoint();
    lastPos = Point(float(position.x()), float(position.y()), 0.0f);
    if (e->modifiers().testFlag(Qt::ControlModifier)) {
        beginWhiteDrag();
    }
}

void GLWidget::beginWhiteDrag()
{
    const bool allowed = game.topView && practiceMoves->isEnabled() && !computerTurn->ownsTurn() &&
                         !replay->isRunning();
    idleDrag = !(allowed && whiteDrag->begin(game));
}

void GLWidget::carryWhite(QMouseEvent* e)
{
    const Ball* white = game.getWhite();
    if (!white || !makeContextCurrent()) {
        return;
    }
    const QSize surface = size() * devicePixelRatio();
    const std::optional<Point> at =
        WhiteDrag::pointAt(e->position() * devicePixelRatioF(),
                           SceneSetup::viewportFor(surface.width(), surface.height()),
                           surface.height(), white->getPosition().z);
    if (at) {
        whiteDrag->moveTo(*at);
        updateGL();
    }
}

void GLWidget::dropWhite()
{
    const Point centre = whiteDrag->centre();
    const bool moved = !(centre == game.getWhite()->getPosition());
    whiteDrag->end();
    if (moved && WhitePlacement::isFree(game, centre)) {
        practiceMoves->placeWhite(centre);
    } else if (moved) {
        note->show(QStringLiteral("not free"));
    }
    updateGL();
}

const Game& GLWidget::shownTable() const
{
    if (replay->isRunning()) {
        return replay->table();
    }
    return whiteDrag->isActive() ? whiteDrag->table() : game;
}

void GLWidget::replayLastShot()
{
    if (replay->isRunning()) {
        replay->stop();
        return;
    }
    const Game* before = practiceMoves->history.beforeLastShot();
    if (before && !game.ballsMoving && !whiteDrag->isActive()) {
        replay->start(*before);
    }
}

bool GLWidget::isReplaying() const
{
    return replay->isRunning();
}

void GLWidget::replayFinished()
{
    if (game.topView) {
        const Game::Camera top = Game::topCamera();
        setCamera(top.eye, top.center, top.up);
    } else {
        game.followCamera();
    }
    if (game.isOver()) {
        game.showOutcome();
    } else {
        setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    updateGL();
}

void GLWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (whiteDrag->isActive() || idleDrag) {
        if (whiteDrag->isActive()) {
            dropWhite();
        }
        idleDrag = false;
        unsetCursor();
        return;
    }
    if (e->button() == Qt::RightButton && !replay->wait([this] { rightButtonReleased(); })) {
        rightButtonReleased();
    }
    unsetCursor();
}

void GLWidget::rightButtonReleased()
{
    // During the computer's turn the right button only finishes its shot.
    const bool computerAtRest = computerTurn->ownsTurn() && !game.ballsMoving;
    if (!computerAtRest) {
        // A stroke from rest is heard at the first tick, with the first frame
        // that moves the ball; a shot finished at once, now.
        const bool finishing = game.ballsMoving;
        strike();
        if (finishing) {
            soundPlayer->playFinished(listener);
        }
    }
}

void GLWidget::strike()
{
    // A running shot is finished at once on this side only: the bits are
    // those of the timer's ticks, and the other side runs its own.
    if (network && !game.ballsMoving) {
        network->shoot();
        return;
    }
    if (!game.ballsMoving && !game.isOver()) {
        practiceMoves->strokeStarting();
    }
    game.shoot();
}

// Mouse tracking is off, so this runs only while a button is held. Only the
// horizontal movement aims; the vertical one is recorded but unused.
void GLWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (whiteDrag->isActive()) {
        carryWhite(e);
        return;
    }
    if (idleDrag) {
        return;
    }
    if (computerTurn->ownsTurn()) {
        return;
    }
    const QPoint position = e->position().toPoint();
    const float dx = float(position.x()) - lastPos.x;
    const bool fine = e->modifiers().testFlag(Qt::ShiftModifier);
    const float angle = float(double(dx) / (fine ? finePixelsPerRadian : pixelsPerRadian));
    lastPos = Point(float(position.x()), float(position.y()), 0.0f);
    const auto aim = [this, angle] {
        if (network) {
            network->turn(angle);
        } else {
            game.rotateCue(angle);
        }
        updateGL();
    };
    if (!replay->wait(aim)) {
        aim();
    }
}

void GLWidget::initializeGL()
{
    SceneSetup::initialise();
}

void GLWidget::resizeGL(int w, int h)
{
    applyViewport(w, h);
}

void GLWidget::paintGL()
{
    // The toolkit resets the viewport to the whole widget before every
    // paint, so the 694:559 rule is applied again here.
    applyViewport(width(), height());
    SceneSetup::drawFrame(shownTable());
    if (isGuideShown()) {
        drawGuide();
    }
    if (newsShown) {
        drawPanel(TableNews::lines(game, lastShot), OverlayImage::Place::TopRight);
    }
    if (keysShown) {
        QStringList keys;
        for (const std::string& line : KeyTable::lines()) {
            keys.append(QString::fromStdString(line));
        }
        drawPanel(keys, OverlayImage::Place::Centre);
    }
    if (computerTurn->isOn() || network) {
        drawComputerText();
    }
    const QSize surface = size() * devicePixelRatio();
    note->draw(SceneSetup::viewportFor(surface.width(), surface.height()), surface.width(),
               devicePixelRatioF());
}

void GLWidget::drawGuide()
{
    const QSize surface = size() * devicePixelRatio();
    const QRect viewport = SceneSetup::viewportFor(surface.width(), surface.height());
    if (guideMode == Guide::WholeShot) {
        AimGuide::drawWholeShot(shownTable(), viewport, devicePixelRatioF());
    } else {
        AimGuide::draw(shownTable(), viewport, devicePixelRatioF());
    }
}

void GLWidget::drawPanel(const QStringList& lines, OverlayImage::Place place)
{
    const QSize surface = size() * devicePixelRatio();
    const QRect viewport = SceneSetup::viewportFor(surface.width(), surface.height());
    // In a small window the panel's text is made smaller until it fits.
    for (const qreal scale : {1.0, 0.8, 0.65}) {
        const qreal ratio = devicePixelRatioF() * scale;
        const QImage panel = OverlayImage::textPanel(lines, ratio);
        const std::optional<QPoint> lowerLeft =
            OverlayImage::placeFor(panel.size(), viewport, surface.width(), place, ratio);
        if (lowerLeft) {
            OverlayImage::drawAt(panel, viewport, *lowerLeft);
            return;
        }
    }
}

void GLWidget::drawComputerText()
{
    const QSize surface = size() * devicePixelRatio();
    CornerText::draw(network ? network->cornerText() : computerTurn->cornerText(),
                     SceneSetup::viewportFor(surface.width(), surface.height()), surface.width(),
                     devicePixelRatioF());
}

bool GLWidget::makeContextCurrent()
{
    if (context() == nullptr) {
        return false;
    }
    if (QOpenGLContext::currentContext() != context()) {
        makeCurrent();
    }
    return true;
}

void GLWidget::applyViewport(int w, int h)
{
    // w and h are device-independent pixels; the viewport is in the drawing
    // surface's device pixels, which the toolkit sizes as the widget's size
    // times the pixel ratio, rounded.
    const QSize surface = QSize(w, h) * devicePixelRatio();
    SceneSetup::applyViewport(surface.width(), surface.height());
}
