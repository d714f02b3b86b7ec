/*
 * Joins the fields of a regulator model into one json object, in a fixed order and by hand.
 * Strings pass through JsonString, while the figures pass through Plain or FormatPlain and stand
 * without quotes.
 */
#include "present/regulator_json.h"

#include "present/json_writer.h"
#include "present/quantity_format.h"

#include <optional>

namespace ostrevo::design {

namespace {

// The bare word null, so that an absent figure reads as a json null and not as a string.
std::string Plain(const std::optional<DecimalValue>& value) {
    return value ? FormatPlain(*value) : "null";
}

} // namespace

std::string RegulatorModelJson(const RegulatorModel& m) {
    std::string json =
        "{\"name\": " + JsonString(m.name) + ", \"reference_across\": \"" +
        (m.topology == Topology::AcrossR1 ? "R1" : "R2") +
        "\", \"negative\": " + (m.negative() ? "true" : "false") +
        ", \"vref_min\": " + Plain(m.vrefMin) + ", \"vref_typ\": " + Plain(m.vrefTyp) +
        ", \"vref_max\": " + Plain(m.vrefMax) + ", \"iadj_min\": " + Plain(m.pinCurrentMin);
    if (!m.pinCurrentMin) {
        json += ", \"iadj_min_assumed\": 0";
    }
    json +=
        ", \"iadj_typ\": " + Plain(m.pinCurrentTyp) + ", \"iadj_max\": " + Plain(m.pinCurrentMax) +
        ", \"min_load_typ\": " + Plain(m.minLoadTyp) +
        ", \"min_load_max\": " + Plain(m.minLoadMax) + ", \"dropout_typ\": " + Plain(m.dropoutTyp) +
        ", \"dropout_max\": " + Plain(m.dropoutMax) +
        ", \"dropout_current\": " + Plain(m.dropoutCurrent) +
        ", \"tj_max\": " + Plain(m.junctionMax) + ", \"theta_ja\": {";
    for (std::size_t i = 0; i < m.thetaJA.size(); ++i) {
        json += (i == 0 ? "" : ", ") + JsonString(m.thetaJA[i].package) + ": " +
                FormatPlain(m.thetaJA[i].thetaJA);
    }
    // The first brace closes theta_ja, the second the whole object; a model without packages gives
    // an empty theta_ja, {}.
    return json + "}}";
}

} // namespace ostrevo::design
