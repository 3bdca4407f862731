/*
 * Shapes the values that the state dump writes and turns its finished document into text.
 */
#include "app/report_json.h"

#include <cmath>
#include <cstdint>

namespace app {

Json jsonNumber(double number) {
    if (!std::isfinite(number)) return nullptr;
    // Rounding comes before the whole-number test, so 2.9999999 is written as 3 and -0.0000001 as
    // 0.
    number = std::round(number * 1e6) / 1e6;
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
    if (number == std::trunc(number) && std::abs(number) < kExactWhole) return static_cast<std::int64_t>(number);
    return number;
}

Json jsonName(const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); }

std::string reportText(const Json& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace app
