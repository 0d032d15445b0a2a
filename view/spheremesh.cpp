/*
 * Captures the triangles GL makes of a ball's sphere and redraws chosen ones from a vertex buffer.
 * record() runs Ball::drawSphere under a small vertex program with transform feedback, reads the
 * corners back, merges equal ones into indexed vertices, uploads those and hands positions and
 * indices to the culling. draw() later takes a list of those indices and renders it. Both work on
 * the current context, and draw() needs one that knows the buffer made by record().
 */
#include "view/spheremesh.h"

#include "objects/ball.h"

#include <QOpenGLExtraFunctions>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace {

// Per vertex: position and normal, floats.
constexpr int floatsPerVertex = 6;

// Hands the vertex's own position and normal, as GL received them, to
// transform feedback; nothing is rasterized while it records.
const char* const recordingShader = "#version 130\n"
                                    "out vec3 objectPosition;\n"
                                    "out vec3 objectNormal;\n"
                                    "void main()\n"
                                    "{\n"
                                    "    objectPosition = gl_Vertex.xyz;\n"
                                    "    objectNormal = gl_Normal;\n"
                                    "    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);\n"
                                    "}\n";

// Version pairs compare the major number first, so 2.1 fails while 3.0 and 4.6 pass. ES is refused
// because gl_Vertex and gl_Normal in the shader do not exist there.
bool canRecord(const QOpenGLContext* context)
{
    return context != nullptr && !context->isOpenGLES() &&
           context->format().version() >= qMakePair(3, 0);
}

// Returns 0 when compiling or linking fails; otherwise the caller owns the program and must delete
// it.
GLuint recordingProgram(QOpenGLExtraFunctions& gl)
{
    const GLuint shader = gl.glCreateShader(GL_VERTEX_SHADER);
    const char* source = recordingShader;
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, shader);
    const char* const outputs[] = {"objectPosition", "objectNormal"};
    // Must precede linking, since the outputs to capture are fixed at link time. Interleaved in
    // this order they give x, y, z and then the normal, the six floats of floatsPerVertex.
    gl.glTransformFeedbackVaryings(program, 2, outputs, GL_INTERLEAVED_ATTRIBS);
    gl.glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // While attached, the shader is only marked for deletion; it goes when the program does.
    gl.glDeleteShader(shader);
    if (compiled != GL_TRUE || linked != GL_TRUE) {
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The sphere's triangles, three vertices each, as transform feedback wrote
// them; empty when it failed.
std::vector<float> recordedCorners(QOpenGLExtraFunctions& gl, double radius, int slices, int stacks)
{
    const GLuint program = recordingProgram(gl);
    if (program == 0) {
        return {};
    }
    // Room for GLU's triangles: two per quad of the slices x stacks grid.
    const GLsizeiptr room =
        GLsizeiptr(2) * slices * stacks * 3 * floatsPerVertex * GLsizeiptr(sizeof(float));
    GLuint buffer = 0;
    GLuint query = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glGenQueries(1, &query);
    gl.glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    gl.glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, room, nullptr, GL_STATIC_READ);
    // The interleaved outputs all go to binding point 0.
    gl.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);

    gl.glUseProgram(program);
    glEnable(GL_RASTERIZER_DISCARD);
    gl.glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, query);
    gl.glBeginTransformFeedback(GL_TRIANGLES);
    // Feedback writes separate triangles with three full corners each, even from strips or fans,
    // so a corner shared by neighbours arrives several times.
    Ball::drawSphere(radius, slices, stacks);
    gl.glEndTransformFeedback();
    gl.glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
    glDisable(GL_RASTERIZER_DISCARD);
    gl.glUseProgram(0);

    GLuint written = 0;
    // Asking for the result waits until GL has finished, so the count is final before the buffer
    // is read.
    gl.glGetQueryObjectuiv(query, GL_QUERY_RESULT, &written);
    std::vector<float> corners(std::size_t(written) * 3 * floatsPerVertex);
    const GLsizeiptr bytes = GLsizeiptr(corners.size() * sizeof(float));
    // The count is in triangles of 3 * 6 floats, 72 bytes each: 16 slices and 8 stacks leave room
    // for 256 triangles, 18432 bytes. An empty range cannot be mapped, hence the test for zero.
    if (written > 0 && bytes <= room) {
        const void* mapped =
            gl.glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, bytes, GL_MAP_READ_BIT);
        if (mapped != nullptr) {
            std::memcpy(corners.data(), mapped, std::size_t(bytes));
        } else {
            // Without this the zeros the vector was filled with would pass for a recorded sphere.
            corners.clear();
        }
        gl.glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
    } else {
        corners.clear();
    }
    gl.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gl.glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    gl.glDeleteQueries(1, &query);
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteProgram(program);
    return corners;
}

} // namespace

SphereMesh::Recording SphereMesh::recordTriangles(double radius, int slices, int stacks)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!canRecord(context)) {
        return {};
    }
    const std::vector<float> corners =
        recordedCorners(*context->extraFunctions(), radius, slices, stacks);
    Recording recording;
    using Bits = std::array<std::uint32_t, floatsPerVertex>;
    // Keys are the raw bits, so 0.0 and -0.0 stay different vertices and nothing is merged by
    // rounding.
    std::map<Bits, unsigned> shared;
    for (std::size_t at = 0; at + floatsPerVertex <= corners.size(); at += floatsPerVertex) {
        Bits bits{};
        std::memcpy(bits.data(), &corners[at], sizeof(bits));
        // Offers the number the next new vertex would get; a corner already known keeps its first
        // number. Corners A B C, C B D thus give four vertices and the indices 0 1 2, 2 1 3.
        const auto [entry, added] =
            shared.emplace(bits, unsigned(recording.vertices.size() / floatsPerVertex));
        if (added) {
            recording.vertices.insert(recording.vertices.end(), &corners[at],
                                      &corners[at] + floatsPerVertex);
        }
        // Pushed for repeated corners too, which keeps the triangles' order and winding.
        recording.triangles.push_back(entry->second);
    }
    return recording;
}

std::unique_ptr<SphereMesh> SphereMesh::record(double radius, int slices, int stacks)
{
    Recording recording = recordTriangles(radius, slices, stacks);
    const std::size_t vertexCount = recording.vertices.size() / floatsPerVertex;
    // An empty recording covers each failure before this point. The limit of 65535 vertices keeps
    // every number within an Index.
    if (recording.triangles.empty() || vertexCount > std::numeric_limits<Index>::max()) {
        return nullptr;
    }
    // A context is current here, because without one the recording would have been empty.
    QOpenGLExtraFunctions& gl = *QOpenGLContext::currentContext()->extraFunctions();
    GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(recording.vertices.size() * sizeof(float)),
                    recording.vertices.data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    return std::unique_ptr<SphereMesh>(new SphereMesh(buffer, std::move(recording)));
}

namespace {

// Drops the normals but keeps the vertex order, so the triangle indices still fit the result.
std::vector<float> positionsOf(const std::vector<float>& vertices)
{
    std::vector<float> positions;
    positions.reserve(vertices.size() / 2);
    for (std::size_t at = 0; at + floatsPerVertex <= vertices.size(); at += floatsPerVertex) {
        positions.insert(positions.end(), &vertices[at], &vertices[at] + 3);
    }
    return positions;
}

} // namespace

SphereMesh::SphereMesh(unsigned buffer, Recording recording)
    : buffer(buffer), cull(positionsOf(recording.vertices), std::move(recording.triangles))
{
}

void SphereMesh::draw(const std::vector<Index>& indices) const
{
    if (indices.empty()) {
        return;
    }
    QOpenGLExtraFunctions& gl = *QOpenGLContext::currentContext()->extraFunctions();
    // The scene uses no vertex arrays of its own: they are on only here.
    GLint arrayBuffer = 0;
    GLint elementBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // With an element buffer bound, glDrawElements would read indices.data() as an offset into it
    // instead of as memory.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    const GLsizei stride = floatsPerVertex * sizeof(float);
    // The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so they
    // are byte offsets: positions at 0, normals at 12, with 24 from vertex to vertex.
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    // GL_UNSIGNED_SHORT must match the width of Index; change both together.
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Puts back the bindings found on entry, so the caller's buffer state survives the draw.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    gl.glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
}
