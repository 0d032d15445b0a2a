#pragma once

#include "geometry/point.h"
#include "objects/cuboid.h"
#include "tools/pictures/shottrace.h"
#include "tools/pictures/tablemark.h"

#include <QByteArray>

#include <string>
#include <vector>

class QXmlStreamWriter;

// A top-down SVG drawing of the table, in one panel per shot: the bed and
// the cushions (their gaps are the six pockets), the other boxes as their
// outline on the cloth, every ball at its start, its path as a polyline,
// the contacts, pocketed balls where they dropped, balls removed inside a
// box, resting balls at their end with their numbers, and rings round
// whatever a panel points out. Under each panel its legend. The drawing's
// lengths are cm, and each panel's table plane (a group of class
// "table-plane") has the table's own coordinates, y up the page.
class TableDiagram {
public:
    struct Panel {
        std::string title;
        std::vector<std::string> legend;
        ShotTrace trace;
        std::vector<TableMark> rings;
    };

    // `cuboids` as the game holds them; the first `tableCuboids` are the
    // default table's bed and cushions.
    TableDiagram(std::vector<Cuboid> cuboids, std::size_t tableCuboids);

    void addPanel(Panel panel);
    QByteArray svg(const std::string& heading) const;

    // A path's points with those that lie within `tolerance` cm of the
    // line through their neighbours left out; kept points stay.
    static std::vector<Point> simplified(const ShotTrace::BallPath& path, float tolerance);

private:
    struct Bounds {
        float left, right, bottom, top;
    };

    void writePanel(QXmlStreamWriter& xml, const Panel& panel, double top) const;
    void writeTable(QXmlStreamWriter& xml) const;
    void writeCloth(QXmlStreamWriter& xml) const;
    void writeBall(QXmlStreamWriter& xml, const ShotTrace::BallPath& path) const;
    void writeRing(QXmlStreamWriter& xml, const TableMark& ring) const;
    static void writeText(QXmlStreamWriter& xml, double x, double y, const std::string& text,
                          double size, bool bold);
    double panelHeight(const Panel& panel) const;

    std::vector<Cuboid> cuboids;
    std::size_t tableCuboids;
    std::vector<Panel> panels;
    Bounds bounds;
};
