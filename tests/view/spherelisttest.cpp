// The view's drawing of the balls' spheres draws the pixels that GLU draws:
// from display lists, in every GL context, also in a context made after
// others have gone; and with only the triangles that hold a pixel centre,
// for balls of every size under the scene's own GL state and cameras.

#include "geometry/point.h"
#include "geometry/vector.h"
#include "objects/ball.h"
#include "tests/support/comparisons.h"
#include "view/rasterprobe.h"
#include "view/scenesetup.h"
#include "view/spherelists.h"
#include "view/spheremesh.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtTest>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

constexpr int side = 96;
constexpr int slices = 30;
constexpr int stacks = 30;

// A GL context of its own drawing into an offscreen framebuffer.
class OwnContext {
public:
    OwnContext(int width, int height, QOpenGLFramebufferObject::Attachment attachment)
    {
        surface.create();
        context.create();
        current = context.makeCurrent(&surface);
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height, attachment);
        framebuffer->bind();
    }
    ~OwnContext()
    {
        context.makeCurrent(&surface);
        framebuffer.reset();
        context.doneCurrent();
    }

    void makeCurrent()
    {
        context.makeCurrent(&surface);
        framebuffer->bind();
    }
    QImage finish()
    {
        glFinish();
        return framebuffer->toImage();
    }

    bool current = false;

private:
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

// One sphere at the origin, lit simply.
class SphereContext {
public:
    // The sphere of `radius`, from its list or straight through GLU.
    QImage draw(double radius, bool fromList)
    {
        own.makeCurrent();
        glViewport(0, 0, side, side);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4.0, 4.0, -4.0, 4.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        const GLfloat light[] = {1.0f, 2.0f, 5.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(0.8f, 0.3f, 0.2f);
        if (fromList) {
            SphereLists::draw(radius, slices, stacks);
        } else {
            Ball::drawSphere(radius, slices, stacks);
        }
        return own.finish();
    }

    OwnContext own{side, side, QOpenGLFramebufferObject::Depth};
};

// The scene's GL state (SceneSetup), drawing into a framebuffer of the
// window's kind.
class SceneContext {
public:
    static constexpr int width = 400;
    static constexpr int height = 300;

    SceneContext()
    {
        SceneSetup::initialise();
        SceneSetup::applyViewport(width, height);
    }

    // Balls of `radius` cm at `centres` under the camera at `eye` looking
    // at the table's centre, their spheres drawn by `drawing`.
    QImage draw(const Point& eye, const std::vector<Point>& centres, float radius,
                Ball::SphereDrawing drawing)
    {
        own.makeCurrent();
        // Up is +y from straight above, as in the top view, else +z.
        const bool above = eye.x == 0.0f && eye.y == 0.0f;
        SceneSetup::placeCamera(eye, Point(0.0f, 0.0f, 0.0f),
                                above ? Vector(0.0f, 1.0f, 0.0f) : Vector(0.0f, 0.0f, 1.0f));
        glMatrixMode(GL_MODELVIEW);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A frame of the view's own drawing begins as the scene's does.
        if (drawing == &SphereLists::draw) {
            SphereLists::beginFrame();
        }
        Ball::setSphereDrawing(drawing);
        const QColor colours[] = {QColor(200, 200, 200), QColor(50, 0, 0), QColor(0, 0, 50)};
        int number = 0;
        for (const Point& centre : centres) {
            Ball(centre, radius, 1.0f, colours[number % 3], number).draw();
            ++number;
        }
        Ball::setSphereDrawing(nullptr);
        return own.finish();
    }

    OwnContext own{width, height, QOpenGLFramebufferObject::CombinedDepthStencil};
};

bool anythingDrawn(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffffu) != 0u) {
                return true;
            }
        }
    }
    return false;
}

// A block of balls resting on the cloth, `spacing` cm apart, at offsets
// that land their centres on every fraction of a pixel.
std::vector<Point> blockOfBalls(float radius, float spacing)
{
    std::vector<Point> centres;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            centres.emplace_back(-40.0f + column * spacing + row * 0.037f,
                                 -30.0f + row * spacing + column * 0.023f, radius);
        }
    }
    return centres;
}

} // namespace

class SphereListTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsGlu_data();
    void sameAsGlu();
    void everyContextDrawsItsOwn();
    void coveringTrianglesSameAsGlu_data();
    void coveringTrianglesSameAsGlu();
    void recordsGlusTriangles();
    void framesFollowTheBallsAndTheCamera();
};

void SphereListTest::sameAsGlu_data()
{
    QTest::addColumn<double>("radius");
    QTest::newRow("the rack's balls") << 2.86;
    QTest::newRow("a small ball") << 0.5238;
}

void SphereListTest::sameAsGlu()
{
    QFETCH(double, radius);
    SphereContext sphere;
    QVERIFY(sphere.own.current);
    const QImage glu = sphere.draw(radius, false);
    // The first call compiles the list, the second replays it.
    QCOMPARE(sphere.draw(radius, true), glu);
    QCOMPARE(sphere.draw(radius, true), glu);
    // Something was drawn: the centre is lit.
    QVERIFY(glu.pixel(side / 2, side / 2) != qRgb(0, 0, 0));
}

void SphereListTest::everyContextDrawsItsOwn()
{
    constexpr double radius = 2.86;
    auto first = std::make_unique<SphereContext>();
    const QImage glu = first->draw(radius, false);
    QCOMPARE(first->draw(radius, true), glu);

    // A second context at the same time: the first one's list names mean
    // nothing there.
    SphereContext second;
    QCOMPARE(second.draw(radius, true), glu);
    QCOMPARE(first->draw(radius, true), glu);

    // A context made after the first has gone, possibly at its address.
    first.reset();
    SphereContext third;
    QCOMPARE(third.draw(radius, true), glu);
    QCOMPARE(second.draw(radius, true), glu);
}

void SphereListTest::coveringTrianglesSameAsGlu_data()
{
    QTest::addColumn<float>("radius");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<Point>("eye");
    QTest::addColumn<bool>("lines");
    const Point top(0.0f, 0.0f, 500.0f);
    const Point low(-250.0f, 0.0f, 100.0f);
    // The large tables' balls: 100,000, 10,000 and 1,024 of them.
    QTest::newRow("a tenth of a pixel, top view") << 0.1667f << 0.37f << top << false;
    QTest::newRow("half a pixel, top view") << 0.5238f << 1.1f << top << false;
    QTest::newRow("a pixel and a half, top view") << 1.6f << 3.4f << top << false;
    QTest::newRow("the rack's balls, top view") << 2.86f << 6.0f << top << false;
    QTest::newRow("half a pixel, low over the table") << 0.5238f << 1.1f << low << false;
    QTest::newRow("the rack's balls, low over the table") << 2.86f << 6.0f << low << false;
    // The eye 100 cm (the near plane) from the nearest balls: they are cut.
    QTest::newRow("cut by the near plane")
        << 2.86f << 6.0f << Point(-10.0f, -10.0f, 103.0f) << false;
    QTest::newRow("polygons drawn as lines") << 0.5238f << 1.1f << top << true;
}

void SphereListTest::coveringTrianglesSameAsGlu()
{
    QFETCH(float, radius);
    QFETCH(float, spacing);
    QFETCH(Point, eye);
    QFETCH(bool, lines);
    SceneContext scene;
    QVERIFY(scene.own.current);
    // Where the rasterizer samples polygons at pixel centres only, the
    // covering triangles are drawn; otherwise every ball falls back on its
    // list, and the comparison shows nothing of the culling.
    QVERIFY(RasterProbe::samplesAtPixelCentres());
    if (lines) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    const std::vector<Point> centres = blockOfBalls(radius, spacing);
    const QImage glu = scene.draw(eye, centres, radius, &Ball::drawSphere);
    // Once to record the sphere, once more from the record.
    QCOMPARE(scene.draw(eye, centres, radius, &SphereLists::draw), glu);
    QCOMPARE(scene.draw(eye, centres, radius, &SphereLists::draw), glu);
    QVERIFY(anythingDrawn(glu));
}

void SphereListTest::recordsGlusTriangles()
{
    constexpr double radius = 2.86;
    SphereContext sphere;
    QVERIFY(sphere.own.current);
    const SphereMesh::Recording recording = SphereMesh::recordTriangles(radius, slices, stacks);
    // Two caps of fans and the bands between them, two triangles a quad.
    QCOMPARE(recording.triangles.size(), std::size_t(2 * slices * (stacks - 1) * 3));
    // The rings' vertices and the two poles, shared between triangles
    // (the seam's are GLU's own first ones again).
    const std::size_t vertices = recording.vertices.size() / 6;
    QVERIFY2(vertices <= std::size_t(slices * (stacks - 1) + 2 + stacks),
             qPrintable(QString::number(vertices)));
    for (std::size_t v = 0; v < vertices; ++v) {
        const float* at = &recording.vertices[6 * v];
        const double length =
            std::sqrt(double(at[0]) * at[0] + double(at[1]) * at[1] + double(at[2]) * at[2]);
        const double normal =
            std::sqrt(double(at[3]) * at[3] + double(at[4]) * at[4] + double(at[5]) * at[5]);
        QVERIFY(std::abs(length - radius) < 1e-5);
        QVERIFY(std::abs(normal - 1.0) < 1e-5);
    }
}

void SphereListTest::framesFollowTheBallsAndTheCamera()
{
    // Frame after frame, a ball keeps its culling only while it and the
    // camera stay: moved balls, a moved camera, and back again.
    constexpr float radius = 0.5238f;
    SceneContext scene;
    QVERIFY(scene.own.current);
    const std::vector<Point> resting = blockOfBalls(radius, 1.1f);
    std::vector<Point> moved = resting;
    for (std::size_t b = 0; b < moved.size(); b += 3) {
        moved[b] = moved[b] + Vector(0.013f * float(b % 7), -0.011f, 0.0f);
    }
    const Point top(0.0f, 0.0f, 500.0f);
    const Point low(-250.0f, 0.0f, 100.0f);
    const struct {
        Point eye;
        const std::vector<Point>* balls;
    } frames[] = {{top, &resting}, {top, &resting}, {top, &moved},
                  {low, &moved},   {top, &resting}, {top, &moved}};
    int frame = 0;
    for (const auto& shown : frames) {
        const QImage glu = scene.draw(shown.eye, *shown.balls, radius, &Ball::drawSphere);
        QVERIFY2(scene.draw(shown.eye, *shown.balls, radius, &SphereLists::draw) == glu,
                 qPrintable(QStringLiteral("frame %1").arg(frame)));
        ++frame;
    }
}

QTEST_MAIN(SphereListTest)
#include "spherelisttest.moc"
