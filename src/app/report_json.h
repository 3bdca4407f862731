// What the driver's JSON reports share: their numbers and how a document is written.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace app {

using Json = nlohmann::ordered_json;  // keys stay in the order they are written

// Six decimals at most, far finer than a pixel, which keeps rounding noise out of the
// reports; whole numbers as integers; a number that is not finite as null.
Json jsonNumber(double number);

// An instance name, or null for an object that has none.
Json jsonName(const std::string& name);

// The document on one line, then a line break. Bytes of a text that are not UTF-8 are
// written as U+FFFD, so the report stays valid JSON.
std::string reportText(const Json& document);

}  // namespace app
