/*
 * Spreads numbered tasks over threads through one shared counter, from which each worker takes the
 * next index as soon as it is free.
 */
#include "game/computer/trialrun.h"

#include "game/computer/trialtable.h"

#include <algorithm>
#include <thread>
#include <vector>

bool TrialRun::forEach(int count, int threads, const std::atomic<bool>* cancel, const Task& task)
{
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    const int workers = std::max(1, std::min(threads > 0 ? threads : cores, count));
    std::atomic<int> next{0};
    const auto work = [&] {
        TrialTable table;
        for (int index = next++; index < count; index = next++) {
            if (cancel && cancel->load()) {
                return;
            }
            task(index, table);
        }
    };
    std::vector<std::thread> pool;
    for (int worker = 1; worker < workers; ++worker) {
        pool.emplace_back(work);
    }
    // The calling thread works too, so a single worker starts no thread.
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    // A cancel set after the last task still answers false.
    return !(cancel && cancel->load());
}
