// Display lists of the balls' spheres: they draw the pixels that GLU draws,
// in every GL context, also in a context made after others have gone.

#include "objects/ball.h"
#include "view/spherelists.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtTest>

#include <GL/gl.h>

#include <memory>

namespace {

constexpr int side = 96;
constexpr int slices = 30;
constexpr int stacks = 30;

// A context of its own with an offscreen framebuffer, lit as the view is.
class SphereContext {
public:
    SphereContext()
    {
        surface.create();
        context.create();
        current = context.makeCurrent(&surface);
        framebuffer =
            std::make_unique<QOpenGLFramebufferObject>(side, side, QOpenGLFramebufferObject::Depth);
    }
    ~SphereContext()
    {
        context.makeCurrent(&surface);
        framebuffer.reset();
        context.doneCurrent();
    }

    // The sphere of `radius`, from its list or straight through GLU.
    QImage draw(double radius, bool fromList)
    {
        context.makeCurrent(&surface);
        framebuffer->bind();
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
        glFinish();
        return framebuffer->toImage();
    }

    bool current = false;

private:
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

} // namespace

class SphereListTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsGlu_data();
    void sameAsGlu();
    void everyContextDrawsItsOwn();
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
    QVERIFY(sphere.current);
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

QTEST_MAIN(SphereListTest)
#include "spherelisttest.moc"
