#include "view/spherelists.h"

#include "objects/ball.h"

#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

struct SphereList {
    // Null once the context is destroyed; the entry is then dropped, even
    // if a new context comes to live at the same address.
    QPointer<QOpenGLContext> context;
    double radius;
    int slices;
    int stacks;
    GLuint list;
};

std::vector<SphereList>& compiledLists()
{
    static std::vector<SphereList> lists;
    return lists;
}

void forgetGoneContexts(std::vector<SphereList>& lists)
{
    lists.erase(std::remove_if(lists.begin(), lists.end(),
                               [](const SphereList& entry) { return entry.context.isNull(); }),
                lists.end());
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

} // namespace

void SphereLists::draw(double radius, int slices, int stacks)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    std::vector<SphereList>& lists = compiledLists();
    for (const SphereList& entry : lists) {
        if (entry.context == current && entry.radius == radius && entry.slices == slices &&
            entry.stacks == stacks) {
            glCallList(entry.list);
            return;
        }
    }
    forgetGoneContexts(lists);
    const GLuint list = compile(radius, slices, stacks);
    if (list == 0) {
        Ball::drawSphere(radius, slices, stacks);
        return;
    }
    lists.push_back(SphereList{current, radius, slices, stacks, list});
    glCallList(list);
}

void SphereLists::install()
{
    Ball::setSphereDrawing(&SphereLists::draw);
}
