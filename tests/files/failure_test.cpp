/*
 * Checks the way from a system error number to a Failure, and from a Failure to the English text a
 * user reads. SystemFailure picks a Reason; for a number without one of its own it keeps values,
 * which EnglishReason puts into the sentence. The table of words is walked entry by entry through
 * AllReasonWords, and FillPlaceholders is tried by itself on a pattern with more markers than
 * values.
 */
#include "files/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

namespace vantrix {
namespace {

TEST(Failure, SystemErrorsBecomeReasonsThatEveryLanguageCanWord) {
    const struct {
        int error;
        Reason reason;
    } cases[] = {
        {ENOENT, Reason::NotFound},           {ENOTDIR, Reason::NotFound},
        {EACCES, Reason::AccessDenied},       {EPERM, Reason::AccessDenied},
        {EROFS, Reason::ReadOnlyFileSystem},  {ENOSPC, Reason::DiskFull},
#ifdef EDQUOT // none on Windows
        {EDQUOT, Reason::DiskFull},
#endif
        {EFBIG, Reason::FileTooLargeForDisk}, {ENAMETOOLONG, Reason::NameTooLong},
        {EIO, Reason::InputOutputError},      {EISDIR, Reason::IsFolder},
        {ENOMEM, Reason::OutOfMemory},
    };
    for (const auto& c : cases) {
        const Failure failure = SystemFailure(c.error, "/fw/a.bin");
        EXPECT_EQ(failure.reason, c.reason) << c.error;
        EXPECT_TRUE(failure.values.empty()) << c.error;
    }
    // Any other keeps its number, for a language without the system's English words.
    const Failure other = SystemFailure(EXDEV, "/fw/a.bin");
    EXPECT_EQ(other.reason, Reason::SystemError);
    // The number comes first and the system's own words second; at() throws and so fails the test
    // if either is missing.
    EXPECT_EQ(other.values.at(0), std::to_string(EXDEV));
    EXPECT_EQ(EnglishReason(other),
              other.values.at(1) + " (system error " + std::to_string(EXDEV) + ")");
}

TEST(Failure, EnglishTextNamesTheFileOnceAndTheLineWhereThereIsOne) {
    EXPECT_EQ(EnglishText({Reason::FileEmpty, "empty.bin"}), "empty.bin: the file is empty");
    EXPECT_EQ(EnglishText({Reason::S3LineTooLong, "in.s3", 12, {"1024"}}),
              "in.s3: line 12: the line is longer than 1024 characters");
    EXPECT_EQ(EnglishText({Reason::NothingToWrite}), "there is nothing to write");
    EXPECT_FALSE(Failure{});
}

TEST(Failure, EveryReasonHasItsOwnKeyAndWords) {
    std::set<std::string> keys;
    for (const ReasonWords& words : AllReasonWords()) {
        if (words.reason == Reason::None)
            continue;
        // insert gives false for a key seen before, so two reasons sharing a key fail here.
        EXPECT_TRUE(keys.insert(words.key).second) << words.key;
        EXPECT_EQ(std::string(words.key).rfind("Reason", 0), 0u) << words.key;
        EXPECT_NE(std::string(words.english), "") << words.key;
        // Compares addresses, not contents: a reason listed twice fails for one of its two
        // entries.
        EXPECT_EQ(&WordsOf(words.reason), &words);
    }
}

TEST(FillPlaceholders, FillsEachMarkerOnceAndLeavesTheRest) {
    const std::vector<std::string> values = {"a.s3", "%2"};
    // %2 is replaced by the text "%2", which is not filled again; %3 has no value and the last %
    // no digit, so both stay.
    EXPECT_EQ(FillPlaceholders("%1: %2 %3 %", values), "a.s3: %2 %3 %");
}

} // namespace
} // namespace vantrix
