/*
 * Checks that short row numbers get leading zeros, 42 becoming "042", while 32767 keeps all five
 * of its digits.
 */
#include "image/row_number.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

TEST(FormatRowNumber, PadsToThreeDigitsAndNeverCuts) {
    const std::pair<int, const char*> cases[] = {
        {1, "001"}, {42, "042"}, {999, "999"}, {1000, "1000"}, {32767, "32767"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(FormatRowNumber(number), text);
    }
}

} // namespace
} // namespace vantrix
