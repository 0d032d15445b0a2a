#pragma once

#include "geometry/point.h"

#include <string>

// Something a picture of the table rings to point it out: a centre and a
// radius in cm, and what it is about.
struct TableMark {
    Point centre;
    float radius = 0.0f;
    std::string note;
};
