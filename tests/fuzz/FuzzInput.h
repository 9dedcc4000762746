// Reading a fuzzer's bytes as numbers, and the check that every target
// shares. Short inputs read as if padded with zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Active in every build type: a failed property aborts, which libFuzzer
// reports as a finding.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint32_t Bits32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return value;
    }
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A number in [-limit, limit].
    int Within(int limit)
    {
        const std::uint32_t span = 2u * static_cast<std::uint32_t>(limit) + 1u;
        return static_cast<int>(Bits32() % span) - limit;
    }
    double Double()
    {
        std::uint64_t bits = Bits32();
        bits |= static_cast<std::uint64_t>(Bits32()) << 32;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The bytes not read yet.
    const std::uint8_t* Rest(std::size_t& size) const
    {
        size = m_pos < m_size ? m_size - m_pos : 0;
        return m_data + (m_pos < m_size ? m_pos : m_size);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
