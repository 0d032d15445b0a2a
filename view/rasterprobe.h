#pragma once

// What the current GL context's rasterizer does with a polygon: whether it
// samples each pixel at its centre only, as GL does without multisampling
// and without polygon antialiasing. Only then does a triangle that holds no
// pixel centre give no fragment (PixelCentreCull relies on it).
class RasterProbe {
public:
    // Draws two small triangles with the context's present polygon state
    // into a framebuffer of its own, one between pixel centres and one over
    // a centre, and reads them back; every state it changes is put back.
    static bool samplesAtPixelCentres();
};
