/*
 * Queues a timed sound for each stroke, drop and audible contact until a take empties the queue.
 * Times count sub-steps from the stroke, so subStepDone must follow the contacts and drops of its
 * own sub-step. Contacts are also thinned by speed and by how recently the same pair sounded.
 */
#include "view/sound/tablesounds.h"

#include "game/contactimpact.h"
#include "objects/ball.h"

#include <algorithm>
#include <utility>

void TableSounds::shotStruck(const Ball& white)
{
    subSteps = 0;
    // Times restart at zero, so an entry from the last shot would give a negative gap and silence
    // the pair.
    lastHeard.clear();
    due.push_back(
        {SoundEvent::Kind::Strike, 0.0, white.getPosition(), white.getVelocity().length()});
}

void TableSounds::contactMet(const ContactImpact& impact)
{
    if (impact.normalSpeed < quietestContact) {
        return;
    }
    const double time = now(impact.time);
    const Toucher toucher(impact.ballPair, std::min(impact.ball, impact.other),
                          std::max(impact.ball, impact.other));
    const auto heard = lastHeard.find(toucher);
    // After a sound at 10.0, a contact at 14.0 is dropped and one at 14.5 sounds; dropped contacts
    // do not extend the wait.
    if (heard != lastHeard.end() && time - heard->second < repeatSubSteps) {
        return;
    }
    lastHeard[toucher] = time;
    const SoundEvent::Kind kind =
        impact.ballPair ? SoundEvent::Kind::Click : SoundEvent::Kind::Knock;
    due.push_back({kind, time, impact.point, impact.normalSpeed});
}

void TableSounds::ballPocketed(const Ball& ball)
{
    due.push_back(
        {SoundEvent::Kind::Drop, now(0.0f), ball.getPosition(), ball.getVelocity().length()});
}

void TableSounds::subStepDone()
{
    ++subSteps;
}

std::vector<SoundEvent> TableSounds::takeDue()
{
    return std::exchange(due, {});
}

std::vector<SoundEvent> TableSounds::takeFinished()
{
    const auto isContact = [](const SoundEvent& event) {
        return event.kind == SoundEvent::Kind::Click || event.kind == SoundEvent::Kind::Knock;
    };
    std::vector<SoundEvent> kept;
    const SoundEvent* loudest = nullptr;
    for (const SoundEvent& event : due) {
        if (!isContact(event)) {
            kept.push_back(event);
        } else if (!loudest || event.speed > loudest->speed) {
            loudest = &event;
        }
    }
    if (loudest) {
        kept.push_back(*loudest);
    }
    // The contact was appended last, so sorting by time puts it back among the stroke and drops.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SoundEvent& a, const SoundEvent& b) { return a.time < b.time; });
    due.clear();
    return kept;
}

void TableSounds::clear()
{
    due.clear();
    lastHeard.clear();
    subSteps = 0;
}
