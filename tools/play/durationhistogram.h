#pragma once

#include <cstddef>
#include <vector>

// Durations, seconds, counted in buckets 0.1 % wide on a logarithmic scale
// from 0.1 microseconds to 10,000 seconds, so that a run of any length keeps
// a fixed amount of memory (some 200 KB) and still tells its median to
// 0.1 %. Shorter durations count as 0, longer ones as 10,000 seconds.
class DurationHistogram {
public:
    DurationHistogram();

    void add(double seconds);

    std::size_t count() const { return added; }
    // The exact sum and maximum of what was added.
    double total() const { return sum; }
    double maximum() const { return largest; }
    // The middle duration, or the mean of the two middle ones, each taken
    // as the middle of its bucket; 0 for none.
    double median() const;

private:
    std::size_t bucketOf(double seconds) const;
    double middleOf(std::size_t bucket) const;
    // The duration of the given rank, 0 for the shortest.
    double atRank(std::size_t rank) const;

    std::vector<std::size_t> buckets;
    std::size_t added = 0;
    double sum = 0.0;
    double largest = 0.0;
};
