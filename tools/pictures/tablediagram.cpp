/*
 * Draws panels of a table seen from above as one SVG, stacked under a heading. The constructor
 * measures the bounds of the cuboids, which the panels share; addPanel queues the panels, and svg
 * sums their heights before it writes them from top to bottom. Within a panel the table, ball
 * paths, contacts and rings are written in that order, because SVG paints later elements over
 * earlier ones. Ball paths are thinned first, but their contacts and ends stay. Lengths are in cm
 * throughout, text sizes included, and the viewBox scales them to pixels.
 */
#include "tools/pictures/tablediagram.h"

#include "geometry/vector.h"
#include "geometry/wallpoints.h"
#include "objects/ball.h"

#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Around the table and between the lines of text, cm.
constexpr double margin = 6.0;
// Rows and text sizes share the table's unit, cm, since the viewBox is in cm.
constexpr double headingHeight = 10.0;
constexpr double titleSize = 4.5;
constexpr double legendSize = 3.5;
constexpr double lineGap = 5.0;
// The drawing's pixels per cm where a viewer takes its size literally.
constexpr double pixelsPerCm = 4.0;

// How far, in cm, a dropped point may lie from the simplified path: two steps of the 0.01 that
// number() prints.
constexpr float pathTolerance = 0.02f;
constexpr const char* contactColour = "#ffd000";
constexpr const char* ringColour = "#ff2020";

// Fixed notation with two decimals, so 2.8575 becomes "2.86" and no exponent appears.
// QString::number uses the C locale, which keeps the decimal point a point, as SVG needs.
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Points in the table plane, and their convex hull counter-clockwise.
struct Flat {
    float x;
    float y;
};

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 when the points are in line or coincide. For (0,0), (1,0), (1,1) it is 1.
float turn(const Flat& o, const Flat& a, const Flat& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain: one sweep from left to right builds the lower edge, one back builds the upper
// edge. The unit square's corners come out as (0,0), (1,0), (1,1), (0,1). Needs at least one
// point, as size() - 1 below would wrap on an empty list.
std::vector<Flat> hull(std::vector<Flat> points)
{
    std::sort(points.begin(), points.end(),
              [](const Flat& a, const Flat& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Room for both sweeps: the lower one stores at most n points and the upper one at most n - 1.
    std::vector<Flat> result(2 * points.size());
    std::size_t k = 0;
    for (const Flat& p : points) {
        // Popping on 0 as well as on right turns removes points along an edge and repeated points.
        // Repeats are normal here, since neighbouring walls of a box share corners.
        while (k >= 2 && turn(result[k - 2], result[k - 1], p) <= 0.0f) {
            --k;
        }
        result[k++] = p;
    }
    // Keeps the way back from popping the rightmost point or the lower edge: a point can go only
    // once the upper edge has added one after the rightmost.
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && turn(result[k - 2], result[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        result[k++] = points[i];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is dropped.
    // A single point has no such repeat and stays.
    result.resize(k > 1 ? k - 1 : k);
    return result;
}

// The outline of a box seen from above: the hull of its walls' corners.
std::vector<Flat> outline(const Cuboid& cuboid)
{
    std::vector<Flat> corners;
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        const WallPoints points = cuboid.getWall(w).getPoints();
        for (int c = 0; c < 4; ++c) {
            corners.push_back({points[c].x, points[c].y});
        }
    }
    return hull(corners);
}

// Distance from p to the line through a and b, by the cross product over the length. For a (0,0),
// b (4,0) and p (2,3) it is |4 * (0 - 3)| / 4 = 3.
float distanceToLine(const Point& p, const Point& a, const Point& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A ball that stood still, or came back to where the span began, gives a line of no length;
    // the plain distance to a avoids dividing by zero.
    if (length == 0.0f) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs(dx * (a.y - p.y) - dy * (a.x - p.x)) / length;
}

// Douglas-Peucker between two kept points.
void simplifySpan(const std::vector<Point>& points, std::size_t first, std::size_t last,
                  float tolerance, std::vector<bool>& keep)
{
    if (last <= first + 1) {
        return;
    }
    // Starting at 0 with a strict comparison, `at` moves off `first` only for a point that lies
    // away from the line. A split is therefore strictly inside the span, both halves are shorter,
    // and the recursion ends.
    float farthest = 0.0f;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const float d = distanceToLine(points[i], points[first], points[last]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    // With (0,0), (5,0.01), (10,0) the middle point is 0.01 off, within a tolerance of 0.02, and
    // is dropped. At (5,0.3) it would be kept and both halves examined in turn.
    if (farthest > tolerance) {
        keep[at] = true;
        simplifySpan(points, first, at, tolerance, keep);
        simplifySpan(points, at, last, tolerance, keep);
    }
}

QString colourName(const QColor& colour)
{
    // HexRgb gives "#rrggbb" without alpha; opacity is written as a separate attribute where it is
    // wanted.
    return colour.name(QColor::HexRgb);
}

} // namespace

TableDiagram::TableDiagram(std::vector<Cuboid> cuboids, std::size_t tableCuboids)
    : cuboids(std::move(cuboids)), tableCuboids(tableCuboids), bounds{0.0f, 0.0f, 0.0f, 0.0f}
{
    // The first corner sets all four bounds. Growing them from 0 would pull the origin in: boxes
    // spanning x from 50 to 90 would measure 0 to 90. Without cuboids the bounds stay 0.
    bool first = true;
    // `this->` matters: the parameter of the same name has been moved from, and the loop needs the
    // member. Boxes count as well as the table, so one standing outside the table widens the
    // drawing.
    for (const Cuboid& cuboid : this->cuboids) {
        for (const Flat& p : outline(cuboid)) {
            if (first) {
                bounds = {p.x, p.x, p.y, p.y};
                first = false;
            }
            bounds.left = std::min(bounds.left, p.x);
            bounds.right = std::max(bounds.right, p.x);
            bounds.bottom = std::min(bounds.bottom, p.y);
            bounds.top = std::max(bounds.top, p.y);
        }
    }
}

void TableDiagram::addPanel(Panel panel)
{
    panels.push_back(std::move(panel));
}

// Thins a path span by span between its kept points, so a bend at a contact survives however
// slight it is. Relies on `keep` being as long as `points`, which ShotTracer::addPoint ensures.
std::vector<Point> TableDiagram::simplified(const ShotTrace::BallPath& path, float tolerance)
{
    const std::vector<Point>& points = path.points;
    if (points.size() < 3) {
        return points;
    }
    std::vector<bool> keep = path.keep;
    keep.front() = true;
    keep.back() = true;
    std::size_t first = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // With kept points 0, 5 and 9 of ten, the spans are 0 to 5 and 5 to 9. The last index
        // closes the final span even when it is not marked as kept.
        if (path.keep[i] || i + 1 == points.size()) {
            simplifySpan(points, first, i, tolerance, keep);
            first = i;
        }
    }
    std::vector<Point> result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            result.push_back(points[i]);
        }
    }
    return result;
}

// Must agree with the layout in writePanel, or panels overlap. For a table 100 high and two legend
// lines: 12 + 100 + 5 + 10 + 6 = 133, while the last line's baseline is at 127, a margin above the
// panel's end.
double TableDiagram::panelHeight(const Panel& panel) const
{
    return 2.0 * margin + double(bounds.top - bounds.bottom) + lineGap +
           lineGap * double(panel.legend.size()) + margin;
}

QByteArray TableDiagram::svg(const std::string& heading) const
{
    const double width = 2.0 * margin + double(bounds.right - bounds.left);
    // The total has to be known before the root element is written, since its attributes carry it;
    // hence a separate pass over the panels.
    double height = headingHeight;
    for (const Panel& panel : panels) {
        height += panelHeight(panel);
    }

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), number(width * pixelsPerCm));
    xml.writeAttribute(QStringLiteral("height"), number(height * pixelsPerCm));
    // The viewBox is in cm and the width and height above are in pixels, so one unit inside shows
    // as pixelsPerCm pixels: 212 cm wide gives 848.
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(number(width), number(height)));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("sans-serif"));
    xml.writeTextElement(QStringLiteral("title"), text(heading));

    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("width"), number(width));
    xml.writeAttribute(QStringLiteral("height"), number(height));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    writeText(xml, margin, headingHeight - 3.0, heading, titleSize, true);

    double top = headingHeight;
    for (const Panel& panel : panels) {
        writePanel(xml, panel, top);
        top += panelHeight(panel);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void TableDiagram::writePanel(QXmlStreamWriter& xml, const Panel& panel, double top) const
{
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("panel"));
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(0 %1)").arg(number(top)));
    // The table's own plane: x to the right, y up, in cm.
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("table-plane"));
    // Moves the bounds' upper left corner to (margin, margin) and turns y up. With left -100 and
    // top 50, the point (-100, 50) lands at x 106 - 100 = 6 and y 56 - 50 = 6, and y -50 lands at
    // 106.
    xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(%1 %2) scale(1 -1)")
                                                        .arg(number(margin - double(bounds.left)),
                                                             number(margin + double(bounds.top))));
    writeTable(xml);
    for (const ShotTrace::BallPath& path : panel.trace.balls) {
        writeBall(xml, path);
    }
    for (const Point& contact : panel.trace.contacts) {
        xml.writeEmptyElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("contact"));
        xml.writeAttribute(QStringLiteral("cx"), number(double(contact.x)));
        xml.writeAttribute(QStringLiteral("cy"), number(double(contact.y)));
        xml.writeAttribute(QStringLiteral("r"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), QString::fromLatin1(contactColour));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.4"));
    }
    // Last in the plane, so that no ball or path covers a ring.
    for (const TableMark& ring : panel.rings) {
        writeRing(xml, ring);
    }
    // Closes the flipped plane before the text; inside it the title and legend would stand on
    // their heads.
    xml.writeEndElement();
    double y = 2.0 * margin + double(bounds.top - bounds.bottom) + lineGap;
    writeText(xml, margin, y, panel.title, titleSize, true);
    for (const std::string& line : panel.legend) {
        y += lineGap;
        writeText(xml, margin, y, line, legendSize, false);
    }
    xml.writeEndElement();
}

void TableDiagram::writeTable(QXmlStreamWriter& xml) const
{
    for (std::size_t c = 0; c < cuboids.size(); ++c) {
        // The cloth goes over the first cuboid, the bed, and under the others, so the cushions
        // cover its edges. It is drawn on reaching the second cuboid; a lone cuboid gets none.
        if (c == 1 && tableCuboids > 0) {
            writeCloth(xml);
        }
        QStringList points;
        for (const Flat& p : outline(cuboids[c])) {
            points.append(number(double(p.x)) + ',' + number(double(p.y)));
        }
        const QString colour = colourName(cuboids[c].getWall(0).getColor());
        // Relies on the default table's cuboids coming first in the list. They are filled with a
        // thin black outline; the boxes after them are outlined in their own colour and left
        // hollow, so what lies beneath stays visible.
        const bool ofTable = c < tableCuboids;
        xml.writeEmptyElement(QStringLiteral("polygon"));
        xml.writeAttribute(QStringLiteral("class"),
                           ofTable ? QStringLiteral("table") : QStringLiteral("box"));
        xml.writeAttribute(QStringLiteral("points"), points.join(' '));
        xml.writeAttribute(QStringLiteral("fill"), ofTable ? colour : QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), ofTable ? QStringLiteral("#000000") : colour);
        xml.writeAttribute(QStringLiteral("stroke-width"),
                           ofTable ? QStringLiteral("0.2") : QStringLiteral("0.8"));
    }
}

void TableDiagram::writeCloth(QXmlStreamWriter& xml) const
{
    // The playing area, lighter than the bed around it: where the bed shows
    // between the cushions are the pockets.
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("playing-area"));
    // The playing area is centred on the origin. In the flipped plane x and y name its lower left
    // corner, and the height runs upwards from there.
    xml.writeAttribute(QStringLiteral("x"), number(-double(Ball::halfLength)));
    xml.writeAttribute(QStringLiteral("y"), number(-double(Ball::halfWidth)));
    xml.writeAttribute(QStringLiteral("width"), number(2.0 * double(Ball::halfLength)));
    xml.writeAttribute(QStringLiteral("height"), number(2.0 * double(Ball::halfWidth)));
    xml.writeAttribute(QStringLiteral("fill"),
                       colourName(cuboids.front().getWall(0).getColor().lighter(140)));
}

void TableDiagram::writeBall(QXmlStreamWriter& xml, const ShotTrace::BallPath& path) const
{
    const QString colour = colourName(path.colour);
    const QString id = QString::number(path.id);
    // Needs at least one point; ShotTracer::addPath gives every path its start.
    const Point start = path.points.front();
    const Point end = path.points.back();
    const double r = double(path.radius);

    // The faint circle marks where a ball lay before the shot. A ball put back was not lying there
    // then, so it gets none.
    if (!path.putBack) {
        xml.writeEmptyElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("start"));
        xml.writeAttribute(QStringLiteral("data-ball"), id);
        xml.writeAttribute(QStringLiteral("cx"), number(double(start.x)));
        xml.writeAttribute(QStringLiteral("cy"), number(double(start.y)));
        xml.writeAttribute(QStringLiteral("r"), number(r));
        xml.writeAttribute(QStringLiteral("fill"), colour);
        xml.writeAttribute(QStringLiteral("fill-opacity"), QStringLiteral("0.3"));
    }
    // A path of one point has no line to draw, as in a panel of the table as laid, where no
    // sub-step adds a second.
    if (path.points.size() > 1) {
        QStringList points;
        for (const Point& p : simplified(path, pathTolerance)) {
            points.append(number(double(p.x)) + ',' + number(double(p.y)));
        }
        // A light casing keeps dark balls' paths visible on the cloth.
        xml.writeEmptyElement(QStringLiteral("polyline"));
        xml.writeAttribute(QStringLiteral("points"), points.join(' '));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#ffffff"));
        xml.writeAttribute(QStringLiteral("stroke-opacity"), QStringLiteral("0.45"));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1.1"));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        // The same points again, narrower and on top: 0.5 over 1.1 leaves 0.3 of the casing on
        // each side. Only this line carries the class and the ball's number, so each path is found
        // once.
        xml.writeEmptyElement(QStringLiteral("polyline"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("data-ball"), id);
        xml.writeAttribute(QStringLiteral("points"), points.join(' '));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), colour);
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    }

    xml.writeStartElement(QStringLiteral("g"));
    const char* kind = path.end == ShotTrace::End::Rest       ? "rest"
                       : path.end == ShotTrace::End::Pocketed ? "pocketed"
                                                              : "removed-inside";
    xml.writeAttribute(QStringLiteral("class"), QString::fromLatin1(kind));
    xml.writeAttribute(QStringLiteral("data-ball"), id);
    xml.writeEmptyElement(QStringLiteral("circle"));
    xml.writeAttribute(QStringLiteral("cx"), number(double(end.x)));
    xml.writeAttribute(QStringLiteral("cy"), number(double(end.y)));
    xml.writeAttribute(QStringLiteral("r"), number(r));
    if (path.end == ShotTrace::End::Rest) {
        xml.writeAttribute(QStringLiteral("fill"), colour);
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.2"));
    } else {
        // A dropped ball is drawn hollow where it left the table; one
        // removed inside a box gets a ring as well.
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), colour);
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
        xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("1 0.7"));
    }
    // Upright in the flipped plane.
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("transform"),
                       QStringLiteral("translate(%1 %2) scale(1 -1)")
                           .arg(number(double(end.x)), number(double(end.y))));
    xml.writeAttribute(QStringLiteral("font-size"), number(r * 1.1));
    xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
    xml.writeAttribute(QStringLiteral("dominant-baseline"), QStringLiteral("central"));
    // White digits go only on a dark filled ball; a hollow one shows the table through it and
    // takes black. qGray weighs the channels: pure blue gives 39 and white digits, pure yellow 215
    // and black ones.
    const bool dark = qGray(path.colour.rgb()) < 128 && path.end == ShotTrace::End::Rest;
    xml.writeAttribute(QStringLiteral("fill"),
                       dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000"));
    xml.writeCharacters(id);
    xml.writeEndElement();
    xml.writeEndElement();
    // Written after the ball's group is closed, so the ring is a sibling of that group and lies
    // over the ball.
    if (path.end == ShotTrace::End::RemovedInside) {
        writeRing(xml,
                  {end, path.radius, "ball " + std::to_string(path.id) + " removed inside a box"});
    }
}

// The radius is 2 cm more than the ball's, which leaves a gap between them: 2.86 becomes 4.86. The
// circle is a start element and not an empty one because it holds the note as its title, which
// browsers show as a tooltip.
void TableDiagram::writeRing(QXmlStreamWriter& xml, const TableMark& ring) const
{
    xml.writeStartElement(QStringLiteral("circle"));
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("ring"));
    xml.writeAttribute(QStringLiteral("cx"), number(double(ring.centre.x)));
    xml.writeAttribute(QStringLiteral("cy"), number(double(ring.centre.y)));
    xml.writeAttribute(QStringLiteral("r"), number(double(ring.radius) + 2.0));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), QString::fromLatin1(ringColour));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.7"));
    xml.writeTextElement(QStringLiteral("title"), text(ring.note));
    xml.writeEndElement();
}

// The y given is the text's baseline, so letters rise above it. Callers write outside the flipped
// plane. writeCharacters escapes & and <, so a table name or note holding them still gives
// well-formed XML.
void TableDiagram::writeText(QXmlStreamWriter& xml, double x, double y, const std::string& line,
                             double size, bool bold)
{
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), number(x));
    xml.writeAttribute(QStringLiteral("y"), number(y));
    xml.writeAttribute(QStringLiteral("font-size"), number(size));
    if (bold) {
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    }
    xml.writeCharacters(text(line));
    xml.writeEndElement();
}
