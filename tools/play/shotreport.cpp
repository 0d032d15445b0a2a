/*
 * Writes a list of shot results and the hash of the final table, either as indented text lines or
 * as one JSON object. Both public writers walk the shots in order, hand each one to a helper and
 * put the hash last. They carry the same facts except that the text spells out why a shot was
 * ignored or stopped, where JSON has the flags ignored and atRest. The count of exhausted passes
 * appears in neither.
 */
#include "tools/play/shotreport.h"

#include "game/numbertext.h"
#include "game/statehash.h"
#include "tools/play/jsonwriter.h"

#include <string>

namespace {

} // namespace

std::string ShotReport::numberList(const std::vector<int>& numbers)
{
    if (numbers.empty()) {
        return "none";
    }
    std::string text;
    for (int number : numbers) {
        // The space goes before each number but the first, so the list has no trailing blank.
        text += (text.empty() ? "" : " ") + std::to_string(number);
    }
    return text;
}

namespace {

std::string pointText(const Point& p)
{
    return NumberText::shortest(p.x) + " " + NumberText::shortest(p.y) + " " +
           NumberText::shortest(p.z);
}

// Writes only the array; the caller must have written its key first.
void writeJsonBalls(JsonWriter& json, const std::vector<ShotResult::RestingBall>& balls)
{
    json.beginArray();
    for (const ShotResult::RestingBall& ball : balls) {
        json.beginObject();
        json.field("number", ball.id);
        json.field("x", ball.position.x);
        json.field("y", ball.position.y);
        json.field("z", ball.position.z);
        json.endObject();
    }
    json.endArray();
}

void writeJsonShot(JsonWriter& json, const ShotResult& shot)
{
    json.beginObject();
    json.field("shot", shot.stroke.text());
    json.field("ignored", shot.ignored);
    json.field("atRest", shot.atRest);
    json.field("substeps", shot.subSteps);
    json.key("pocketed");
    json.values(shot.pocketed);
    json.key("removedInside");
    json.values(shot.removedInside);
    json.field("label", shot.label);
    json.field("groupState", shot.groupState);
    json.field("currentPlayer", shot.currentPlayer);
    json.key("balls");
    writeJsonBalls(json, shot.balls);
    json.endObject();
}

} // namespace

void ShotReport::writeText(std::ostream& out, const std::vector<ShotResult>& shots,
                           std::uint64_t stateHash)
{
    for (std::size_t s = 0; s < shots.size(); ++s) {
        // Shots are numbered from 1 in the text, while the JSON array leaves the number to the
        // position.
        writeTextShot(out, static_cast<int>(s) + 1, shots[s]);
    }
    out << "state-hash: " << StateHash::toText(stateHash) << '\n';
}

void ShotReport::writeTextShot(std::ostream& out, int number, const ShotResult& shot)
{
    out << "shot " << number << ": " << shot.stroke.text();
    // Ignored is tested first, so a shot at a finished game is never reported as still moving.
    if (shot.ignored) {
        out << " ignored: the game is over";
    } else if (!shot.atRest) {
        out << " stopped: still moving after " << shot.subSteps << " sub-steps";
    }
    out << '\n';
    out << "  substeps: " << shot.subSteps << '\n';
    out << "  pocketed: " << numberList(shot.pocketed) << '\n';
    out << "  removed inside: " << numberList(shot.removedInside) << '\n';
    out << "  label: " << shot.label << '\n';
    out << "  groupState: " << shot.groupState << '\n';
    out << "  currentPlayer: " << shot.currentPlayer << '\n';
    for (const ShotResult::RestingBall& ball : shot.balls) {
        out << "  ball " << ball.id << ": " << pointText(ball.position) << '\n';
    }
}

void ShotReport::writeJson(std::ostream& out, const std::vector<ShotResult>& shots,
                           std::uint64_t stateHash)
{
    JsonWriter json(out);
    json.beginObject();
    json.key("shots");
    json.beginArray();
    for (const ShotResult& shot : shots) {
        writeJsonShot(json, shot);
    }
    json.endArray();
    // The hash goes out as a string, since many JSON readers hold numbers as doubles, which cannot
    // carry all 64-bit values exactly.
    json.field("stateHash", StateHash::toText(stateHash));
    json.endObject();
    out << '\n';
}
