// The driver's reports: whole numbers as integers, six decimals at most, no "-0", null for
// what is not finite, and valid JSON whatever bytes a text holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/report_json.h"

namespace {

TEST(ReportJson, NumbersAreRoundedAndWholeNumbersWrittenAsIntegers) {
    struct Case { double number; const char* written; };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {42, "42"},
        {-2500000, "-2500000"},
        {1e21, "1e+21"},
        {0.5, "0.5"},
        {123456.789, "123456.789"},
        {2.8000000000000003, "2.8"},
        {0.0000004, "0"},
        {-1.0000004, "-1"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::jsonNumber(c.number).dump(), c.written) << c.number;
}

TEST(ReportJson, ATextThatIsNotUtf8StillGivesValidJson) {
    const std::string written = app::reportText({{"text", std::string("ص\xff 85\n")}});
    EXPECT_EQ(written, "{\"text\":\"ص\xef\xbf\xbd 85\\n\"}\n");
    EXPECT_TRUE(nlohmann::json::accept(written));
}

}  // namespace
