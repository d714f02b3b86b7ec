#pragma once

#include "design/fields.h"
#include "design/operating_point.h"
#include "design/queries.h"
#include "design/verdicts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The one reader of the text fields every face has, a field at a time: the
// page's and a window's inputs as they are typed, the command line's value
// and options as they come. Numbers are read as engineers write them
// ("4700", "4.7k", "4k7", "0R47", "50u"), with '.' or ',' before the
// fraction whatever the face's separator; ranges as "MIN..MAX".
class PairQueryReader {
public:
    // Reads the text into its field of the query, or refuses it and names
    // the field; a refused text leaves the query as it was. A field read
    // again takes the later text. Field::Value belongs to the nearest query:
    // asking for it here throws std::invalid_argument.
    std::optional<Refusal> read(Field field, std::string_view text);

    // Whether the field has been read (successfully).
    bool has(Field field) const;

    // The regulator the query is for; its figures fill the fields not read,
    // whichever comes first. A negative regulator lets VOUT, Vref and the
    // Vref range be read negative.
    void setRegulator(RegulatorModel model);

    // The query: the fields read, the rest from the regulator, if any.
    PairDesignQuery query() const;

    // The values read that regulators seldom have, in field order: VOUT,
    // Vref, Iadj, the top of the Iadj range.
    std::vector<Warning> warnings() const;

private:
    PairDesignQuery query_;
    std::int64_t dividerRatio_ = DefaultDividerRatio;
    std::array<std::optional<std::string>, FieldCount> texts_;
};

// The operating point's fields, with the regulator's of the pair query
// beside them (read by PairQueryReader's rules). Vin and the load take one
// value or "MIN..MAX"; a negative regulator's input may be typed negative
// and is kept as its magnitude.
class OperatingPointReader {
public:
    std::optional<Refusal> read(Field field, std::string_view text);
    bool has(Field field) const;
    void setRegulator(RegulatorModel model);
    OperatingPointQuery query() const;
    std::vector<Warning> warnings() const { return pair_.warnings(); }

private:
    PairQueryReader pair_;
    OperatingPointQuery point_;
    std::array<bool, FieldCount> read_{};
};

// Reads one field of a nearest query: Value or Series.
std::optional<Refusal> ReadNearestField(NearestQuery& query, Field field, std::string_view text);

} // namespace ostrevo::design
