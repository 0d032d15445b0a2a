#include "view/glwidget.h"

#include "app/globalgame.h"
#include "app/kestrune.h"
#include "geometry/vector.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The scene is laid out for a view of 694 x 559 pixels; other sizes keep
// that aspect ratio at the view's full height.
constexpr int viewportAspectWidth = 694;
constexpr int viewportAspectHeight = 559;

// The camera's projection: vertical field of view in degrees, aspect ratio
// (1 whatever the viewport, so the scene is stretched horizontally by
// 694/559), near and far planes in cm.
constexpr double fieldOfView = 30.0;
constexpr double projectionAspect = 1.0;
constexpr double nearPlane = 100.0;
constexpr double farPlane = 700.0;

// A horizontal drag of this many pixels turns the aim by one radian.
constexpr double pixelsPerRadian = 100.0;

constexpr int sliderStartValue = 75;

} // namespace

GLWidget::GLWidget(QWidget* parent) : QOpenGLWidget(parent), strength(76), lastPos(0, 0, 0)
{
    timer = new QTimer(this);
    connect(timer, SIGNAL(timeout()), this, SLOT(timerSlot()));
    game.glWidget = this;
}

// The game's pointer to the view is left as it is: the game is not used
// after the window has gone.
GLWidget::~GLWidget() = default;

void GLWidget::setMainWindow(Kestrune* window)
{
    mainWindow = window;
}

void GLWidget::setStatusText(const std::string& text)
{
    mainWindow->ui.playerLabel->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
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
    if (!makeContextCurrent()) {
        return;
    }
    // The look-at goes onto the projection matrix; the model-view matrix
    // stays the identity, so eye coordinates are table coordinates and the
    // light and the fog stay fixed to the table.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, projectionAspect, nearPlane, farPlane);
    gluLookAt(double(eye.x), double(eye.y), double(eye.z), double(center.x), double(center.y),
              double(center.z), double(up.x), double(up.y), double(up.z));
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
    const int viewportWidth = (height * viewportAspectWidth) / viewportAspectHeight;
    return QRect((width - viewportWidth) / 2, 0, viewportWidth, height);
}

void GLWidget::restartSlot()
{
    game.restart();
    game.updateStatus();
    mainWindow->ui.strengthSlider->setValue(sliderStartValue);
    updateGL();
}

void GLWidget::strengthSlot()
{
    game.setStrength(strength);
}

void GLWidget::strengthValueSlot(int s)
{
    strength = s + 1;
}

void GLWidget::changeViewSlot()
{
    game.toggleView();
}

void GLWidget::timerSlot()
{
    game.timerStep();
    updateGL();
}

void GLWidget::mousePressEvent(QMouseEvent* e)
{
    // The pointer is hidden while a button is held.
    setCursor(Qt::BlankCursor);
    const QPoint position = e->position().toPoint();
    lastPos = Point(float(position.x()), float(position.y()), 0.0f);
}

void GLWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        game.shoot();
    }
    unsetCursor();
}

// Mouse tracking is off, so this runs only while a button is held. Only the
// horizontal movement aims; the vertical one is recorded but unused.
void GLWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint position = e->position().toPoint();
    const float dx = float(position.x()) - lastPos.x;
    const float angle = float(double(dx) / pixelsPerRadian);
    game.rotateCue(angle);
    lastPos = Point(float(position.x()), float(position.y()), 0.0f);
    updateGL();
}

void GLWidget::initializeGL()
{
    setCamera(Point(0, 0, Game::topViewHeight), Point(0, 0, 0), Vector(0, 1, 0));

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);

    const GLfloat mat_specular[] = {0.5f, 0.5f, 0.5f, 0.9f};
    const GLfloat mat_shininess[] = {5.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, mat_specular);
    glMaterialfv(GL_FRONT, GL_SHININESS, mat_shininess);

    // The current colour, set by each object as it draws, becomes the
    // material's ambient and diffuse colour.
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_SMOOTH);

    // Positional light: (0, 0, 500) / 10 puts it 50 cm above the table's
    // centre, fixed to the table whatever the camera does.
    const GLfloat lightPosition[] = {0.0f, 0.0f, 500.0f, 10.0f};
    const GLfloat white_light[] = {0.9f, 0.9f, 0.9f, 0.9f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT1, GL_AMBIENT, white_light);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white_light);
    glLightfv(GL_LIGHT1, GL_SPECULAR, white_light);
    glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 2.0f);
    glEnable(GL_LIGHT1);

    // The renderer clamps the fog colour's alpha of 10 to 1.
    const GLfloat fogColor[] = {10.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 10.0f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 0.1f);
    glEnable(GL_FOG);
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
    // The model-view matrix is the identity all through the run.
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.drawAll();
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
    const QRect viewport = viewportFor(surface.width(), surface.height());
    glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
}
