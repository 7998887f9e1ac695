// The help pages list the pictures' failure texts as each language file words them.

#include "common/help_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrix {
namespace {

TEST(PicturesHelp, EveryLanguageListsEachFailureTextAsItReads) {
    testing::ExpectHelpListsReasons(
        std::string(VANTRIX_TEST_DATA) + "/../../data/",
        [](const ReasonWords& words) {
            return std::string_view(words.key).starts_with("ReasonPicture") ||
                   words.reason == Reason::NotAFolder;
        },
        33);
}

} // namespace
} // namespace vantrix
