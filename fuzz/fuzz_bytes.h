#pragma once

#include "series/decimal_value.h"

#include <cstddef>
#include <cstdint>

namespace ostrevo::fuzz {

// Reads a fuzzer's input a byte at a time; past its end every byte is zero,
// so that a short input still makes a whole query.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    unsigned next() { return pos_ < size_ ? data_[pos_++] : 0U; }

    // A decimal of 1..maxDigits digits with an exponent in minExp..maxExp.
    DecimalValue decimal(unsigned maxDigits, int minExp, int maxExp) {
        const unsigned digits = 1 + next() % maxDigits;
        std::int64_t significand = 0;
        for (unsigned i = 0; i < digits; ++i) {
            significand = significand * 10 + static_cast<std::int64_t>(next() % 10);
        }
        const auto span = static_cast<unsigned>(maxExp - minExp + 1);
        return {significand, minExp + static_cast<int>(next() % span)};
    }

    // The same, never zero.
    DecimalValue positive(unsigned maxDigits, int minExp, int maxExp) {
        DecimalValue v = decimal(maxDigits, minExp, maxExp);
        if (v.significand == 0) {
            v.significand = 1;
        }
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace ostrevo::fuzz
