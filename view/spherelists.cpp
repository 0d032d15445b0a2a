#include "view/spherelists.h"

#include "objects/ball.h"
#include "view/rasterprobe.h"
#include "view/spheremesh.h"

#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Sphere {
    double radius;
    int slices;
    int stacks;
    GLuint list;
    // Null where the context cannot cull.
    std::shared_ptr<const SphereMesh> mesh;
};

struct ContextSpheres {
    // Null once the context is destroyed; its entry is then dropped, even
    // if a new context comes to live at the same address.
    QPointer<QOpenGLContext> context;
    // Whether its rasterizer gives a polygon fragments at pixel centres only.
    bool centresOnly;
    std::vector<Sphere> spheres;
};

std::vector<ContextSpheres>& everyContext()
{
    static std::vector<ContextSpheres> contexts;
    return contexts;
}

ContextSpheres& spheresOf(QOpenGLContext* current)
{
    std::vector<ContextSpheres>& contexts = everyContext();
    for (ContextSpheres& entry : contexts) {
        if (entry.context == current) {
            return entry;
        }
    }
    contexts.erase(
        std::remove_if(contexts.begin(), contexts.end(),
                       [](const ContextSpheres& entry) { return entry.context.isNull(); }),
        contexts.end());
    contexts.push_back(ContextSpheres{current, RasterProbe::samplesAtPixelCentres(), {}});
    return contexts.back();
}

GLuint compile(double radius, int slices, int stacks)
{
    const GLuint list = glGenLists(1);
    if (list == 0) {
        return 0;
    }
    glNewList(list, GL_COMPILE);
    Ball::drawSphere(radius, slices, stacks);
    glEndList();
    return list;
}

// The sphere of that size in the current context, made on first use; null
// when GL gives no list.
const Sphere* sphereOf(QOpenGLContext* current, double radius, int slices, int stacks)
{
    ContextSpheres& context = spheresOf(current);
    for (const Sphere& sphere : context.spheres) {
        if (sphere.radius == radius && sphere.slices == slices && sphere.stacks == stacks) {
            return &sphere;
        }
    }
    const GLuint list = compile(radius, slices, stacks);
    if (list == 0) {
        return nullptr;
    }
    std::shared_ptr<const SphereMesh> mesh;
    if (context.centresOnly) {
        mesh = SphereMesh::record(radius, slices, stacks);
    }
    context.spheres.push_back(Sphere{radius, slices, stacks, list, std::move(mesh)});
    return &context.spheres.back();
}

// The state of the frame now allows culling: the framebuffer is not
// multisampled, polygons are filled and drawn to be seen.
bool frameSamplesCentres()
{
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    return samples == 0 && polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL &&
           renderMode == GL_RENDER;
}

PixelCentreCull::Transform currentTransform()
{
    GLdouble modelView[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelCentreCull::Transform transform{};
    // Column-major: element (row, column) at [column * 4 + row].
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            }
            transform.objectToClip[std::size_t(column * 4 + row)] = sum;
        }
    }
    transform.viewportX = viewport[0];
    transform.viewportY = viewport[1];
    transform.viewportWidth = viewport[2];
    transform.viewportHeight = viewport[3];
    return transform;
}

} // namespace

void SphereLists::draw(double radius, int slices, int stacks)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    const Sphere* sphere = sphereOf(current, radius, slices, stacks);
    if (sphere == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    if (sphere->mesh != nullptr && frameSamplesCentres()) {
        static std::vector<unsigned> covering;
        if (sphere->mesh->culling().select(currentTransform(), covering)) {
            sphere->mesh->draw(covering);
            return;
        }
    }
    glCallList(sphere->list);
}

void SphereLists::drawWhole(double radius, int slices, int stacks)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    const Sphere* sphere = current != nullptr ? sphereOf(current, radius, slices, stacks) : nullptr;
    if (sphere == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    glCallList(sphere->list);
}

void SphereLists::install()
{
    Ball::setSphereDrawing(&SphereLists::draw);
}
