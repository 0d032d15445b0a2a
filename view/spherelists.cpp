#include "view/spherelists.h"

#include "objects/ball.h"
#include "view/rasterprobe.h"
#include "view/spheremesh.h"

#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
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

// What a ball's culling depends on: the sphere and the transform to the
// window, compared bit for bit. A ball at rest under a camera at rest gives
// the same key frame after frame.
struct CullKey {
    const SphereMesh* mesh;
    std::array<double, 16> objectToClip;
    std::array<double, 4> viewport;

    bool operator==(const CullKey& other) const
    {
        return mesh == other.mesh &&
               std::memcmp(objectToClip.data(), other.objectToClip.data(), sizeof(objectToClip)) ==
                   0 &&
               std::memcmp(viewport.data(), other.viewport.data(), sizeof(viewport)) == 0;
    }
};

struct CullKeyHash {
    std::size_t operator()(const CullKey& key) const
    {
        // FNV-1a over the bits of the transform's translation column and
        // the viewport: what differs between balls and frames.
        std::uint64_t hash = 14695981039346656037ull;
        const auto mix = [&hash](const double* values, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &values[i], sizeof(bits));
                hash = (hash ^ bits) * 1099511628211ull;
            }
        };
        mix(&key.objectToClip[12], 4);
        mix(key.viewport.data(), key.viewport.size());
        return std::size_t(hash ^ reinterpret_cast<std::uintptr_t>(key.mesh));
    }
};

// A culling's outcome: the covering triangles, or undecided (draw all).
struct Culled {
    bool decided;
    std::vector<SphereMesh::Index> indices;
};
using CullCache = std::unordered_map<CullKey, Culled, CullKeyHash>;

struct ContextSpheres {
    // Null once the context is destroyed; its entry is then dropped, even
    // if a new context comes to live at the same address.
    QPointer<QOpenGLContext> context;
    // Whether its rasterizer gives a polygon fragments at pixel centres only.
    bool centresOnly;
    std::vector<Sphere> spheres;
    // The cullings of this frame and of the one before; a frame keeps what
    // it uses again of the frame before and forgets the rest.
    CullCache thisFrame;
    CullCache lastFrame;
};

// A context that never starts a frame keeps no more than this many.
constexpr std::size_t mostCullings = 1u << 20;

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
    contexts.push_back(ContextSpheres{current, RasterProbe::samplesAtPixelCentres(), {}, {}, {}});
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
const Sphere* sphereOf(ContextSpheres& context, double radius, int slices, int stacks)
{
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

PixelCentreCull::Transform currentTransform(const SphereMesh* mesh, CullKey& key)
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
    key = CullKey{mesh,
                  transform.objectToClip,
                  {transform.viewportX, transform.viewportY, transform.viewportWidth,
                   transform.viewportHeight}};
    return transform;
}

// The covering triangles of the mesh under the present transform, from
// this frame's or the last frame's cullings where they hold it.
const Culled& cullingOf(ContextSpheres& context, const SphereMesh& mesh)
{
    CullKey key{};
    const PixelCentreCull::Transform transform = currentTransform(&mesh, key);
    const auto known = context.thisFrame.find(key);
    if (known != context.thisFrame.end()) {
        return known->second;
    }
    if (context.thisFrame.size() >= mostCullings) {
        context.thisFrame.clear();
        context.lastFrame.clear();
    }
    const auto before = context.lastFrame.find(key);
    if (before != context.lastFrame.end()) {
        return context.thisFrame.emplace(key, std::move(before->second)).first->second;
    }
    static std::vector<unsigned> covering;
    Culled culled;
    culled.decided = mesh.culling().select(transform, covering);
    culled.indices.assign(covering.begin(), covering.end());
    return context.thisFrame.emplace(key, std::move(culled)).first->second;
}

} // namespace

void SphereLists::draw(double radius, int slices, int stacks)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    ContextSpheres& context = spheresOf(current);
    const Sphere* sphere = sphereOf(context, radius, slices, stacks);
    if (sphere == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    if (sphere->mesh != nullptr && frameSamplesCentres()) {
        const Culled& culled = cullingOf(context, *sphere->mesh);
        if (culled.decided) {
            sphere->mesh->draw(culled.indices);
            return;
        }
    }
    glCallList(sphere->list);
}

void SphereLists::beginFrame()
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        return;
    }
    ContextSpheres& context = spheresOf(current);
    context.lastFrame = std::move(context.thisFrame);
    context.thisFrame.clear();
}

void SphereLists::install()
{
    Ball::setSphereDrawing(&SphereLists::draw);
}
