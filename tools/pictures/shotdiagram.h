#pragma once

#include "game/observerscope.h"
#include "tools/pictures/shottracer.h"
#include "tools/pictures/tablediagram.h"
#include "tools/play/shotresult.h"

#include <QByteArray>

#include <string>

class Game;
class TableSession;

// The shoot command's SVG drawing: one panel per shot, traced while the
// runner plays it, or one panel of the table as laid when there is none.
class ShotDiagram {
public:
    // Traces the session's game's shots for as long as the diagram lives.
    explicit ShotDiagram(TableSession& session);
    ShotDiagram(const ShotDiagram&) = delete;
    ShotDiagram& operator=(const ShotDiagram&) = delete;

    void beforeShot();
    void afterShot(const ShotResult& result);

    // The drawing, headed by the table, the shots and the outcome.
    QByteArray svg(const std::string& tableName) const;

    // How many of a game's first cuboids are the default table's.
    static std::size_t defaultTableCuboids();
    // A drawing of one panel: the game's table as it lies, with `rings`.
    static QByteArray laidTable(const Game& game, const std::vector<TableMark>& rings,
                                const std::string& heading);

private:
    static TableDiagram::Panel laidPanel(const Game& game, const std::vector<TableMark>& rings);

    TableSession& session;
    ShotTracer tracer;
    ObserverScope tracing;
    TableDiagram diagram;
    std::vector<ShotResult> results;
};
