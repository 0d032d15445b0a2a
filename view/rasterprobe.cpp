/*
 * Settles by experiment whether polygons are sampled at pixel centres: two small white triangles
 * are drawn into a cleared 4 x 4 renderbuffer and the pixels are read back. The answer is true
 * only when the triangle over a centre lit its own pixel and nothing else was lit. The polygon
 * state to be judged must be set on the current context before the call. Without a context, on
 * OpenGL ES or with an incomplete framebuffer the answer is false.
 */
#include "view/rasterprobe.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>

#include <array>
#include <cstdint>

namespace {

// The probe's framebuffer, pixels.
constexpr int side = 4;

void triangle(double x0, double y0, double x1, double y1, double x2, double y2)
{
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
    glVertex2d(x2, y2);
}

// Reads the probe's pixels: true when only pixel (2, 2) is lit.
bool onlyCentreCoveredIsLit()
{
    std::array<std::uint32_t, side * side> pixels{};
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool lit = pixels[std::size_t(y * side + x)] != 0u;
            // Both an unlit (2, 2), at index 2 * 4 + 2 = 10, and a lit pixel anywhere else fail
            // the probe. A pixel with any nonzero byte counts as lit, so faint partial coverage
            // shows too.
            if (lit != (x == 2 && y == 2)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool RasterProbe::samplesAtPixelCentres()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr || context->isOpenGLES()) {
        return false;
    }
    QOpenGLFunctions& gl = *context->functions();
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    // Draw and read bindings can differ, and binding GL_FRAMEBUFFER below replaces both, so each
    // is kept for itself.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    GLuint framebuffer = 0;
    GLuint colour = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glGenRenderbuffers(1, &colour);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);

    bool centresOnly = false;
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Polygon smoothing, multisampling and the polygon mode stay as the
        // scene set them: they are what is probed.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit per pixel: vertex coordinates are window coordinates.
        glOrtho(0.0, side, 0.0, side, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glViewport(0, 0, side, side);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // The first triangle's long edge is x + y = 0.9, short of the centre's sum of 1.0; the
        // second's is x + y = 5.15, beyond its centre's 5.0.
        glBegin(GL_TRIANGLES);
        // Inside pixel (0, 0) but short of its centre (0.5, 0.5).
        triangle(0.05, 0.05, 0.85, 0.05, 0.05, 0.85);
        // Over the centre of pixel (2, 2) and inside that pixel.
        triangle(2.2, 2.2, 2.95, 2.2, 2.2, 2.95);
        glEnd();
        centresOnly = onlyCentreCoveredIsLit();
        // The attribute stack holds no matrices, so they are popped one by one; glPopAttrib then
        // restores the matrix mode.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    gl.glDeleteRenderbuffers(1, &colour);
    gl.glDeleteFramebuffers(1, &framebuffer);
    return centresOnly;
}
