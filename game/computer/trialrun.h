#pragma once

#include <atomic>
#include <functional>

class TrialTable;

// Runs tasks 0 to count-1 on worker threads, each with a trial table of its
// own. Tasks are handed out in order; what a task computes is kept by its
// index, so the result does not depend on which thread ran it. Between two
// tasks each worker stops once `cancel` is set.
class TrialRun {
public:
    using Task = std::function<void(int index, TrialTable& table)>;

    // `threads` 0 takes every core. Answers false when cancelled.
    static bool forEach(int count, int threads, const std::atomic<bool>* cancel, const Task& task);
};
