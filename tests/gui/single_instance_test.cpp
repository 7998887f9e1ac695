// The single-instance lock: a second holder in the same program folder is refused, and the
// lock is free again once the first holder is gone.
#include "window/single_instance.h"

#include "common/temp_folder.h"
#include "window/qt_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrix {
namespace {

TEST(SingleInstanceTest, SecondInstanceInTheSameFolderIsRefusedUntilTheFirstEnds) {
    testing::TempFolder folder;
    auto first = std::make_unique<SingleInstance>();
    ASSERT_TRUE(first->acquire(ToQt(folder.path())));
    SingleInstance second;
    EXPECT_FALSE(second.acquire(ToQt(folder.path())));

    testing::TempFolder other;
    SingleInstance elsewhere;
    EXPECT_TRUE(elsewhere.acquire(ToQt(other.path())))
        << "another program folder is another program";

    first.reset();
    EXPECT_TRUE(second.acquire(ToQt(folder.path())));
}

} // namespace
} // namespace vantrix
