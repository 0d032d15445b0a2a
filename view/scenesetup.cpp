#include "view/scenesetup.h"

#include "game/game.h"
#include "geometry/point.h"
#include "geometry/vector.h"
#include "view/spherelists.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The camera's projection: vertical field of view in degrees, aspect ratio
// (1 whatever the viewport, so the scene is stretched horizontally by
// 694/559), near and far planes in cm.
constexpr double fieldOfView = 30.0;
constexpr double projectionAspect = 1.0;
constexpr double nearPlane = 100.0;
constexpr double farPlane = 700.0;

} // namespace

void SceneSetup::initialise()
{
    SphereLists::install();
    placeTopCamera();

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

void SceneSetup::placeCamera(const Point& eye, const Point& center, const Vector& up)
{
    // With the model-view matrix the identity, eye coordinates are table
    // coordinates and the light and the fog stay fixed to the table.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, projectionAspect, nearPlane, farPlane);
    gluLookAt(double(eye.x), double(eye.y), double(eye.z), double(center.x), double(center.y),
              double(center.z), double(up.x), double(up.y), double(up.z));
}

void SceneSetup::placeTopCamera()
{
    const Game::Camera top = Game::topCamera();
    placeCamera(top.eye, top.center, top.up);
}

QRect SceneSetup::viewportFor(int width, int height)
{
    const int viewportWidth = (height * layoutWidth) / layoutHeight;
    return QRect((width - viewportWidth) / 2, 0, viewportWidth, height);
}

void SceneSetup::applyViewport(int width, int height)
{
    const QRect viewport = viewportFor(width, height);
    glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
}

void SceneSetup::drawFrame(const Game& game)
{
    // The model-view matrix is the identity all through the run.
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SphereLists::beginFrame();
    game.drawAll();
}
