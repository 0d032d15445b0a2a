#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One player's operation as it crossed the network: a turn of the cue by an
// angle (radians, the very float the player's own input gave rotateCue), a
// strength released (Game::weakestStrength to Game::strongestStrength), or
// the stroke.
struct Operation {
    enum class Kind : std::uint8_t {
        Turn = 1,
        Strength = 2,
        Shot = 3,
    };

    static Operation turn(float angle) { return {Kind::Turn, angle, 0}; }
    static Operation strength(int value) { return {Kind::Strength, 0.0f, value}; }
    static Operation shot() { return {Kind::Shot, 0.0f, 0}; }

    Kind kind = Kind::Shot;
    float angle = 0.0f;
    int strengthValue = 0;
};

bool operator==(const Operation& a, const Operation& b);

// A message between the two games. Only the fields of its type mean
// anything; the others keep their defaults.
struct Message {
    enum class Type : std::uint8_t {
        // Joiner to host, first after the handshake: the protocol's version.
        Hello = 1,
        // Host to joiner: the table to lay, as the setup file's text (empty:
        // the default rack) and the seed of the rack's jitter.
        Table = 2,
        // Both ways: the table is laid (and replayed) up to `shot` shots and
        // its state hash is `hash`; play may go on once both agree.
        Ready = 3,
        // From the player to shoot: what they did, in order.
        Operations = 4,
        // Both ways, when the balls rest after shot number `shot`.
        Hash = 5,
        // Both ways: this side asks to restart, or agrees to.
        Restart = 6,
        // Both ways: the sender closes the connection for `reason`.
        Goodbye = 7,
        // Both ways, while nothing else is said, so that silence means a
        // peer that is gone.
        Ping = 8,
    };

    Type type = Type::Ping;
    std::uint32_t version = 0;
    std::uint32_t seed = 0;
    std::string setupText;
    std::uint32_t shot = 0;
    std::uint64_t hash = 0;
    std::vector<Operation> operations;
    std::string reason;
};

bool operator==(const Message& a, const Message& b);
