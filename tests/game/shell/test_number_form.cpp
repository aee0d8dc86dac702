// The short number form: every form, its boundaries, and numeric texts.
#include <gtest/gtest.h>

#include <string>

#include "controller/global_func.h"
#include "engine/base/Log.h"

namespace {

struct FormRow {
    double value;
    const char* text;
};

constexpr FormRow kForms[] = {
    // plain below 10 000
    {0, "0"},
    {7, "7"},
    {9999, "9999"},
    {12.5, "12.5"},
    {3.14159265358979, "3.1415926535898"},  // at most 14 significant digits
    {-250000, "-250000"},                   // below 10 000 as well
    // 万 with two decimals, one decimal, then the whole part
    {10000, "1.00万"},
    {12345, "1.23万"},
    {15560, "1.56万"},     // rounded to the nearest
    {999999, "100.00万"},  // rounds up a digit without leaving the form
    {1000000, "100.0万"},
    {1234567, "123.5万"},
    {9999999, "1000.0万"},
    {10000000, "1000万"},
    {12345678, "1234万"},
    {99999999, "9999万"},  // the fraction is cut, never 10000万
    // 亿 the same way
    {100000000, "1.00亿"},
    {123456789, "1.23亿"},
    {12345678901.0, "123.5亿"},
    {999999999999.0, "9999亿"},
    // beyond: mantissa with three decimals and the exponent
    {1000000000000.0, "1.000E12"},
    {123456789012345.0, "1.235E14"},
    {5e20, "5.000E20"},
};

TEST(NumberForm, EveryFormAndBoundary) {
    for (const FormRow& row : kForms) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(global_trans_number(row.value), row.text);
    }
}

TEST(NumberForm, IntegersAndNumericTextsTakeTheSameForms) {
    EXPECT_EQ(global_trans_number(0), "0");
    EXPECT_EQ(global_trans_number(12345), "1.23万");
    EXPECT_EQ(global_trans_number(99999999LL), "9999万");
    EXPECT_EQ(global_trans_number(std::string("1234567")), "123.5万");
    EXPECT_EQ(global_trans_number("100000000"), "1.00亿");
    EXPECT_EQ(global_trans_number(" 42 "), "42");
    EXPECT_EQ(global_trans_number("2.5"), "2.5");
}

TEST(NumberForm, TextWithoutANumberComesBackAsItIsAndIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(global_trans_number("abc"), "abc");
    EXPECT_EQ(global_trans_number("12abc"), "12abc");
    EXPECT_EQ(global_trans_number(""), "");
    EXPECT_TRUE(log.contains("holds no number"));
}

}  // namespace
