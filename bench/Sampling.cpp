/*
 * Times competing operations against each other and prints how they compare. Interleave calls each
 * contender's sample function round by round and gathers the results, which PrintComparison
 * reduces to quartiles and ratios. The two vectors it takes are matched by index, so they must
 * keep the same order and length.
 */
#include "Sampling.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

double Samples::Median() const { return Quantile(values, 0.5); }
double Samples::Low() const { return Quantile(values, 0.25); }
double Samples::High() const { return Quantile(values, 0.75); }

double SecondsOf(const std::function<void()>& work)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

std::vector<Samples> Interleave(const std::vector<Contender>& contenders, int warmUp, int rounds)
{
    std::vector<Samples> samples(contenders.size());
    const std::size_t n = contenders.size();
    for (int round = 0; round < warmUp + rounds; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            // With three contenders, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
            const std::size_t k = (i + static_cast<std::size_t>(round)) % n;
            const double value = contenders[k].sample();
            if (round >= warmUp)
                samples[k].values.push_back(value);
        }
    }
    return samples;
}

void PrintComparison(const std::string& what, const char* unit,
                     const std::vector<Contender>& contenders, const std::vector<Samples>& samples)
{
    std::printf("%s\n", what.c_str());
    for (std::size_t k = 0; k < contenders.size(); ++k) {
        std::printf("  %-10s median %10.3f %-3s  middle half %10.3f .. %10.3f\n",
                    contenders[k].name.c_str(), samples[k].Median(), unit, samples[k].Low(),
                    samples[k].High());
    }
    for (std::size_t k = 1; k < contenders.size(); ++k) {
        const double other = samples[k].Median();
        std::printf("  %s / %s = %.2f\n", contenders[0].name.c_str(), contenders[k].name.c_str(),
                    other > 0 ? samples[0].Median() / other : 0.0);
    }
}
