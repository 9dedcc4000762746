// Timed samples of several kinds of one operation, taken in interleaved
// rounds after a warm-up, and their medians, spreads and ratios.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Samples {
    std::vector<double> values;
    double Median() const;
    // The middle half of the samples: from the first to the third quartile.
    double Low() const;
    double High() const;
};

// Seconds that one call of work takes, by the performance counter.
double SecondsOf(const std::function<void()>& work);

struct Contender {
    std::string name;
    // One sample: the time of one unit of the operation, in the unit shown.
    std::function<double()> sample;
};

// Rounds of one sample of each contender, the order turning every round so
// that no contender always runs first; the first warmUp rounds are dropped.
std::vector<Samples> Interleave(const std::vector<Contender>& contenders, int warmUp, int rounds);

// One line per contender with median and spread, then the ratios of the
// first contender to each of the others.
void PrintComparison(const std::string& what, const char* unit,
                     const std::vector<Contender>& contenders, const std::vector<Samples>& samples);
