#include "tools/play/durationhistogram.h"

#include <algorithm>
#include <cmath>

namespace {

// The shortest duration counted apart from 0 and the longest, seconds, and
// the ratio of one bucket's bounds.
constexpr double shortest = 1e-7;
constexpr double longest = 1e4;
constexpr double ratio = 1.001;

} // namespace

DurationHistogram::DurationHistogram()
    // Bucket 0 holds the durations below `shortest`; the rest cover
    // `shortest` to `longest`, the last one what lies beyond.
    : buckets(2 + static_cast<std::size_t>(std::log(longest / shortest) / std::log(ratio)), 0)
{
}

void DurationHistogram::add(double seconds)
{
    ++buckets[bucketOf(seconds)];
    ++added;
    sum += seconds;
    largest = std::max(largest, seconds);
}

double DurationHistogram::median() const
{
    if (added == 0) {
        return 0.0;
    }
    const std::size_t middle = added / 2;
    return added % 2 == 1 ? atRank(middle) : (atRank(middle - 1) + atRank(middle)) / 2.0;
}

std::size_t DurationHistogram::bucketOf(double seconds) const
{
    if (!(seconds >= shortest)) {
        return 0;
    }
    const double steps = std::log(seconds / shortest) / std::log(ratio);
    return std::min(buckets.size() - 1, 1 + static_cast<std::size_t>(steps));
}

double DurationHistogram::middleOf(std::size_t bucket) const
{
    if (bucket == 0) {
        return 0.0;
    }
    return shortest * std::pow(ratio, static_cast<double>(bucket - 1) + 0.5);
}

double DurationHistogram::atRank(std::size_t rank) const
{
    std::size_t below = 0;
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        below += buckets[b];
        if (rank < below) {
            return middleOf(b);
        }
    }
    return largest;
}
