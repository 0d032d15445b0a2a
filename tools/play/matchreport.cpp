/*
 * Reports games and their summary as text or as JSON, as setting.json chooses. add() writes one
 * game at once and then feeds it to the totals; finish() writes what the totals hold by then, so
 * it belongs after the last add(). In JSON each game and the summary take a line of their own.
 * Both formats get the replay command from replayLine().
 */
#include "tools/play/matchreport.h"

#include "tools/play/jsonwriter.h"

#include <cstdio>

namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    // The size bound cuts a longer text to 63 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share)
{
    // Takes a fraction, not a percentage: 0.256 becomes "25.6 %".
    return fixed(100.0 * share, 1) + " %";
}

std::string milliseconds(double seconds)
{
    // 0.0123 seconds becomes "12.3 ms".
    return fixed(1000.0 * seconds, 1) + " ms";
}

std::string playerName(std::size_t index)
{
    return "Player " + std::to_string(index + 1);
}

void writeGameText(std::ostream& out, const MatchReport::Setting& setting,
                   const MatchRecord& record)
{
    out << "game seed " << record.seed << ": " << record.shots.size() << " shots, ";
    if (record.finished) {
        // The winner is 0 in an unfinished game, so it is turned into an index only in this
        // branch, where 1 or 2 is expected.
        out << record.label << ", " << playerName(std::size_t(record.winner - 1)) << " wins";
    } else {
        out << "unfinished";
    }
    if (record.breakAndRun) {
        out << " (break and run)";
    }
    out << ", longest run " << record.longestRun << '\n';
    for (std::size_t p = 0; p < 2; ++p) {
        out << "  " << playerName(p) << ": " << record.pots[p] << " pots, " << record.scratches[p]
            << " scratches, " << record.keptBy[p] << " of " << record.shotsBy[p]
            << " shots kept the turn\n";
    }
    // The text mentions the foresight only when it failed, whereas the JSON carries the flag for
    // each game.
    if (!record.foreseen) {
        out << "  a shot did not end as its foresight on a copy of the table\n";
    }
    out << "  " << MatchReport::replayLine(setting, record) << '\n';
}

void writeSummaryText(std::ostream& out, const MatchReport::Setting& setting,
                      const MatchSummary& summary)
{
    out << "summary: " << summary.games << " games, Player 1 (" << setting.players[0] << ") wins "
        << summary.wins[0] << ", Player 2 (" << setting.players[1] << ") wins " << summary.wins[1]
        << ", unfinished " << summary.unfinished << '\n';
    out << "  mean shots per game " << fixed(summary.meanShots, 1) << ", break and run "
        << percent(summary.breakAndRunShare) << '\n';
    for (std::size_t p = 0; p < 2; ++p) {
        out << "  " << playerName(p) << ": kept the turn " << percent(summary.keptShare[p])
            << " of shots, decision median " << milliseconds(summary.decisionMedian[p])
            << ", maximum " << milliseconds(summary.decisionMaximum[p]) << ", "
            << fixed(summary.simulationsPerDecision[p], 0) << " simulations a decision, "
            << fixed(summary.simulationsPerSecond[p], 0) << " a second\n";
    }
    if (summary.unforeseen > 0) {
        out << "  " << summary.unforeseen << " games had a shot that did not end as foreseen\n";
    }
}

void writePair(JsonWriter& json, const char* name, const std::array<int, 2>& pair)
{
    json.key(name);
    // values() takes a vector, so the pair is spelled out to build one.
    json.values({pair[0], pair[1]});
}

void writeFloatPair(JsonWriter& json, const char* name, const std::array<double, 2>& pair)
{
    json.key(name);
    json.beginArray();
    // Narrowed because JsonWriter has no overload for double, and a plain double would be
    // ambiguous between int, bool and float. A number that is not finite comes out as null.
    json.value(float(pair[0]));
    json.value(float(pair[1]));
    json.endArray();
}

void writeGameJson(JsonWriter& json, const MatchReport::Setting& setting, const MatchRecord& record)
{
    json.beginObject();
    // Written as text because the seed is unsigned and JsonWriter's whole numbers are int:
    // 3000000000 would not fit.
    json.field("seed", std::to_string(record.seed));
    json.field("shots", int(record.shots.size()));
    json.field("finished", record.finished);
    json.field("label", record.label);
    json.field("winner", record.winner);
    json.field("breakAndRun", record.breakAndRun);
    json.field("longestRun", record.longestRun);
    writePair(json, "pots", record.pots);
    writePair(json, "scratches", record.scratches);
    writePair(json, "shotsBy", record.shotsBy);
    writePair(json, "keptBy", record.keptBy);
    json.field("foreseen", record.foreseen);
    json.field("replay", MatchReport::replayLine(setting, record));
    json.endObject();
}

void writeSummaryJson(JsonWriter& json, const MatchReport::Setting& setting,
                      const MatchSummary& summary)
{
    json.beginObject();
    json.key("players");
    json.beginArray();
    json.value(setting.players[0]);
    json.value(setting.players[1]);
    json.endArray();
    json.field("level", setting.level);
    json.field("games", summary.games);
    writePair(json, "wins", summary.wins);
    json.field("unfinished", summary.unfinished);
    json.field("unforeseen", summary.unforeseen);
    json.field("meanShots", float(summary.meanShots));
    json.field("breakAndRunShare", float(summary.breakAndRunShare));
    writeFloatPair(json, "keptShare", summary.keptShare);
    writeFloatPair(json, "decisionMedianSeconds", summary.decisionMedian);
    writeFloatPair(json, "decisionMaximumSeconds", summary.decisionMaximum);
    writeFloatPair(json, "simulationsPerDecision", summary.simulationsPerDecision);
    writeFloatPair(json, "simulationsPerSecond", summary.simulationsPerSecond);
    json.endObject();
}

} // namespace

std::string MatchReport::replayLine(const Setting& setting, const MatchRecord& record)
{
    // Seed 7 with the shots 90:50 and 12.5:40 adds " --seed 7 90:50 12.5:40" to the command. The
    // shots must keep their order, since each starts from the table the one before it left.
    std::string line = setting.replayCommand + " --seed " + std::to_string(record.seed);
    for (const std::string& shot : record.shots) {
        line += ' ' + shot;
    }
    return line;
}

MatchReport::MatchReport(std::ostream& out, const Setting& setting) : out(out), setting(setting) {}

void MatchReport::add(const MatchRecord& record)
{
    if (setting.json) {
        // A new writer has no open container and so puts no comma before the object, which keeps
        // each line a complete JSON value.
        JsonWriter json(out);
        writeGameJson(json, setting, record);
        out << '\n';
    } else {
        writeGameText(out, setting, record);
    }
    // Hands the game's report on now, so that it does not wait in the stream's buffer while later
    // games are played.
    out.flush();
    totals.add(record);
}

void MatchReport::finish()
{
    if (setting.json) {
        JsonWriter json(out);
        json.beginObject();
        // The outer object with this one member tells the summary line from the game lines, which
        // have their members at the top level.
        json.key("summary");
        writeSummaryJson(json, setting, totals.summary());
        json.endObject();
        out << '\n';
    } else {
        writeSummaryText(out, setting, totals.summary());
    }
    out.flush();
}
