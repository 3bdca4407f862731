// Numbers in the driver's JSON: positional, whole numbers as integers, six decimals at most.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/json_writer.h"

namespace {

TEST(JsonWriter, NumbersAreWrittenWithoutExponents) {
    struct Case { double number; const char* written; };
    // 1e21 is beyond a 64-bit integer, so a cast to one cannot print it. 0.0000004 rounds to zero
    // at six decimals, and JSON has no form for NaN or infinity.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {42, "42"},
        {100000, "100000"},
        {-2500000, "-2500000"},
        {1e21, "1000000000000000000000"},
        {0.5, "0.5"},
        {123456.789, "123456.789"},
        {0.000001, "0.000001"},
        {0.0000004, "0"},
        {-1.0000004, "-1"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        // A new writer for each case keeps str() down to that one number.
        app::JsonWriter json;
        json.value(c.number);
        EXPECT_EQ(json.str(), c.written) << c.number;
    }
}

}  // namespace
