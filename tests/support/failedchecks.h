#pragma once

// Catches failed internal checks in the geometry, object and collision
// tests. While a FailedChecks lives, every failed check is recorded; with
// `stop` it then throws CheckStopped, which leaves the code under test at
// the check, otherwise the code goes on after the check as it does where
// checks are compiled out.

#include "geometry/assertion.h"

#include <stdexcept>
#include <string>
#include <vector>

struct CheckStopped : std::logic_error {
    using std::logic_error::logic_error;
};

class FailedChecks {
public:
    enum Reaction { stop, goOn };

    explicit FailedChecks(Reaction reaction)
    {
        state().texts.clear();
        state().stopping = reaction == stop;
        previous = kestrune::setAssertHandler(&onFailure);
    }
    ~FailedChecks() { kestrune::setAssertHandler(previous); }
    FailedChecks(const FailedChecks&) = delete;
    FailedChecks& operator=(const FailedChecks&) = delete;

    // The texts of the failed checks, in the order they failed.
    const std::vector<std::string>& texts() const { return state().texts; }

private:
    struct State {
        std::vector<std::string> texts;
        bool stopping = true;
    };
    static State& state()
    {
        static State shared;
        return shared;
    }
    static void onFailure(const char* condition, const char*, int)
    {
        state().texts.emplace_back(condition);
        if (state().stopping) {
            throw CheckStopped(condition);
        }
    }

    kestrune::AssertHandler previous;
};
