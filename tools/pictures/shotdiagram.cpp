/*
 * Collects the shots of a table session into one SVG drawing, a panel for each shot. The tracer
 * must be started before a shot, since the panel added afterwards takes its trace along with the
 * shot's result. The stored results also supply the panel numbers and the heading. A table without
 * shots is drawn from a trace that is begun and read at once.
 */
#include "tools/pictures/shotdiagram.h"

#include "game/gamesetup.h"
#include "tools/play/shotreport.h"
#include "tools/play/tablesession.h"

ShotDiagram::ShotDiagram(TableSession& session)
    : session(session), tracer(session.game()), tracing(session.game(), tracer),
      diagram(session.game().cuboids, defaultTableCuboids())
{
}

std::size_t ShotDiagram::defaultTableCuboids()
{
    // The default table is built only to be counted; the diagram gets this number together with
    // the game's own cuboids.
    GameSetup setup(GameSetup::noFile);
    std::vector<Cuboid> table;
    setup.buildDefaultTable(table);
    return table.size();
}

QByteArray ShotDiagram::laidTable(const Game& game, const std::vector<TableMark>& rings,
                                  const std::string& heading)
{
    TableDiagram drawing(game.cuboids, defaultTableCuboids());
    drawing.addPanel(laidPanel(game, rings));
    return drawing.svg(heading);
}

TableDiagram::Panel ShotDiagram::laidPanel(const Game& game, const std::vector<TableMark>& rings)
{
    // A trace that never sees a sub-step holds every ball where it lies.
    ShotTracer still(game);
    still.begin();
    std::vector<std::string> legend;
    for (const TableMark& ring : rings) {
        // Both balls of an overlap carry the same note.
        const std::string line = "ringed: " + ring.note;
        // Only the previous line is compared, so equal notes merge when their rings are adjacent:
        // notes A, A, B give two lines, but A, B, A give three.
        if (legend.empty() || legend.back() != line) {
            legend.push_back(line);
        }
    }
    return {"the table as laid", legend, still.trace(), rings};
}

void ShotDiagram::beforeShot()
{
    tracer.begin();
}

void ShotDiagram::afterShot(const ShotResult& result)
{
    // Stored first, so that the size below is this shot's number, counted from 1.
    results.push_back(result);
    TableDiagram::Panel panel;
    panel.title = "shot " + std::to_string(results.size()) + ": " + result.stroke.text();
    if (result.ignored) {
        panel.legend.push_back("ignored: the game is over");
    } else {
        panel.legend.push_back(
            "sub-steps: " + std::to_string(result.subSteps) +
            (result.atRest ? "" : ", still moving at the limit") +
            "; pocketed: " + ShotReport::numberList(result.pocketed) +
            "; removed inside a box: " + ShotReport::numberList(result.removedInside));
    }
    panel.legend.push_back("then: " + result.label + ", player " +
                           std::to_string(result.currentPlayer) + " to shoot");
    panel.trace = tracer.trace();
    diagram.addPanel(panel);
}

QByteArray ShotDiagram::svg(const std::string& tableName) const
{
    std::string shots;
    for (const ShotResult& result : results) {
        shots += (shots.empty() ? "" : " ") + result.stroke.text();
    }
    // The panel for a session without shots goes into a copy; added to the member, it would appear
    // again with every call and stay ahead of later shots.
    TableDiagram drawing = diagram;
    if (results.empty()) {
        drawing.addPanel(laidPanel(session.game(), {}));
    }
    const std::string outcome = results.empty() ? session.view().label() : results.back().label;
    return drawing.svg(tableName + "; shots: " + (shots.empty() ? "none" : shots) +
                       "; outcome: " + outcome);
}
