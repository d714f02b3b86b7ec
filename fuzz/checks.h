#pragma once

// Property checks of the number rules, one per fuzz target. Each takes one
// input as libFuzzer hands it over and throws InvariantBroken when the core
// breaks a rule; the fuzz executables turn that into a crash, and the
// regression tests replay every kept input through the very same checks.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ostrevo::fuzz {

class InvariantBroken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Input: one byte choosing the separator ('.' gives '.', anything else ','),
// then the text.
void CheckConversion(const std::uint8_t* data, std::size_t size);

// Input: 8 bytes of a double, one separator byte, 8 bytes of an int64
// (missing bytes read as zero).
void CheckFixedFormat(const std::uint8_t* data, std::size_t size);

// Input: 8 bytes of a double, one separator byte.
void CheckStandardValue(const std::uint8_t* data, std::size_t size);

// Input: two bytes of the locale's separator (little-endian UTF-16), then
// two bytes per typed character.
void CheckKeyFilter(const std::uint8_t* data, std::size_t size);

// Input: mode byte ('0'..'2', '-' for -1, else the byte as a signed number),
// separator byte ('.' or ','), then the voltage, R1 and R2 texts, each ended
// by a line feed (the last one may run to the end).
void CheckCalculate(const std::uint8_t* data, std::size_t size);

// Input: the text of an engineering number ("4k7", "0R47", "3.5m").
void CheckEngineeringNumber(const std::uint8_t* data, std::size_t size);

// Input: bytes that choose a pair query (series, decimals, ranges, count).
void CheckPairSearch(const std::uint8_t* data, std::size_t size);

// Input: the text of a regulator list file (KiCad's .pcbcalc).
void CheckRegulatorList(const std::uint8_t* data, std::size_t size);

// Input: one byte choosing the format (list, table, tab table, schematic,
// by its value modulo 4), then the text of a parts bin's file.
void CheckPartsBin(const std::uint8_t* data, std::size_t size);

// Input: bytes that choose a regulator model and an operating point.
void CheckOperatingPoint(const std::uint8_t* data, std::size_t size);

// Input: bytes that choose a regulator (a preset or custom figures), a pair,
// the distributions, the temperature range, tempcos, drift, the window, the
// number of boards and the seed.
void CheckBoardStatistics(const std::uint8_t* data, std::size_t size);

} // namespace ostrevo::fuzz
