// The single-instance lock: a second holder in the same program folder is refused, and the
// lock is free again once the first holder is gone.
#include "window/single_instance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vantrix {
namespace {

TEST(SingleInstanceTest, SecondInstanceInTheSameFolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto first = std::make_unique<SingleInstance>();
    ASSERT_TRUE(first->acquire(folder.path()));
    SingleInstance second;
    EXPECT_FALSE(second.acquire(folder.path()));

    QTemporaryDir other;
    SingleInstance elsewhere;
    EXPECT_TRUE(elsewhere.acquire(other.path())) << "another program folder is another program";

    first.reset();
    EXPECT_TRUE(second.acquire(folder.path()));
}

} // namespace
} // namespace vantrix
