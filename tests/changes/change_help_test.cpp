// The help pages list the failure texts of change sets as each language file words them.

#include "common/help_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrix {
namespace {

TEST(ChangeSetHelp, EveryLanguageListsEachFailureTextAsItReads) {
    testing::ExpectHelpListsReasons(
        std::string(VANTRIX_TEST_DATA) + "/../../data/",
        [](const ReasonWords& words) {
            return std::string_view(words.key).starts_with("ReasonChange") ||
                   words.reason == Reason::ImagesDifferInLength;
        },
        20);
}

} // namespace
} // namespace vantrix
