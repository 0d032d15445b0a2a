#pragma once

#include <GL/gl.h>
#include <QColor>

// Makes `color` the current GL colour: each 0-255 channel divided by 255.
inline void setGlColor(const QColor& color)
{
    glColor3f(static_cast<GLfloat>(color.red() / 255.0),
              static_cast<GLfloat>(color.green() / 255.0),
              static_cast<GLfloat>(color.blue() / 255.0));
}
