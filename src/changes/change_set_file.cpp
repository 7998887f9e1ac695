/*
 * Turns a change set into its text layout and back. Writing goes through AppendHeader and then
 * AppendChange for each change, either into one string or, for a file, in blocks handed to an
 * OutputFile that is committed at the end. Reading goes through ChangeSetParser, a state machine
 * fed one line at a time by ParseChangeSet from memory or by ReadChangeSetFile from a LineReader.
 * Its state names the line expected next, and the first refused line ends the parse. finish() must
 * follow the last line, since it alone tells a whole file from one that was cut. Both directions
 * share the key constants below, so a change to one alters what is written and what is accepted.
 */
#include "changes/change_set_file.h"

#include "srecord/line_reader.h"
#include "text/hex_text.h"
#include "text/number_text.h"
#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vantrix {

namespace {

static_assert(kMaxChangeLineBytes == LineReader::kMaxLineLength,
              "the file reader and the text reader refuse the same lines");

// The space that ends a key is part of it, so a value starts right after it and a second space
// would count as part of the value.
constexpr std::string_view kImageLengthKey = "image length: ";
constexpr std::string_view kImageDigestKey = "image SHA-256: ";
constexpr std::string_view kCountKey = "changes: ";
constexpr std::string_view kChangeKey = "change ";
constexpr std::string_view kAddressKey = "address: ";
constexpr std::string_view kLengthKey = "length: ";
constexpr std::string_view kLabelKey = "label: ";
constexpr std::string_view kOriginalLine = "original:";
constexpr std::string_view kNewLine = "new:";
constexpr std::string_view kLabelEscapes = R"(\\, \n, \r, \t, \xHH)";
// "label: " takes 7 bytes, and 7 + 1017 = 1024. A longer key or label limit would let the writer
// produce a line that the reader refuses.
static_assert(kLabelKey.size() + kMaxEscapedLabelBytes == kMaxChangeLineBytes,
              "every label a change carries fits its line");

// Writing ------------------------------------------------------------------------------------

// "XX" of every byte.
constexpr std::array<std::array<char, 2>, 256> kByteDigits = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> table{};
    for (std::size_t b = 0; b < 256; ++b)
        table[b] = {digits[b >> 4], digits[b & 0x0F]};
    return table;
}();

// Sixteen bytes to a line, with a line feed instead of a space after the last byte of each line:
// 18 bytes give a line of 16 and a line of 2. No line ends in a space, which ReadHexLine depends
// on because it checks the exact line length.
void AppendHexLines(std::string& out, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out.append(kByteDigits[bytes[i]].data(), 2);
        const bool lineEnds = (i + 1) % kChangeBytesPerLine == 0 || i + 1 == bytes.size();
        out += lineEnds ? '\n' : ' ';
    }
}

void AppendHeader(std::string& out, const ChangeSet& set) {
    out += kChangeSetFirstLine;
    out += '\n';
    out += kImageLengthKey;
    out += std::to_string(set.imageLength) + '\n';
    out += kImageDigestKey;
    out += DigestHex(set.imageSha256) + '\n';
    out += kCountKey;
    out += std::to_string(set.changes.size()) + '\n';
}

// number counts from 1, and the reader insists on that sequence. One length line stands for both
// byte lists, so they must be equally long for the text to be readable again.
void AppendChange(std::string& out, const Change& change, std::size_t number) {
    out += '\n';
    out += kChangeKey;
    out += std::to_string(number) + '\n';
    out += kAddressKey;
    out += OffsetText(change.address) + '\n';
    out += kLengthKey;
    out += std::to_string(change.size()) + '\n';
    out += kLabelKey;
    // FittedLabel comes first: it limits the escaped size and replaces an empty label, which
    // UnescapedLabel would refuse.
    out += EscapedLabel(FittedLabel(change.label)) + '\n';
    out += kOriginalLine;
    out += '\n';
    AppendHexLines(out, change.originalBytes);
    out += kNewLine;
    out += '\n';
    AppendHexLines(out, change.newBytes);
}

// Reading ------------------------------------------------------------------------------------

// The label a line holds after its key, escapes undone; nullopt for an empty label, a control
// character (the writer escapes every one) or an escape of another form.
std::optional<std::string> UnescapedLabel(std::string_view text) {
    // An escape never grows when it is undone, so the text's own size is enough room.
    std::string label;
    label.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            return std::nullopt;
        if (text[i] != '\\') {
            label += text[i];
            continue;
        }
        // A backslash at the very end yields '\0', which matches no branch below and is refused.
        const char kind = i + 1 < text.size() ? text[i + 1] : '\0';
        // From here i stands on the letter after the backslash, so the two digits of \x are at i +
        // 1 and i + 2. For \x41 starting at 0, i is 1, the digits are at 2 and 3, and the loop
        // goes on at 4.
        ++i;
        if (kind == '\\') {
            label += '\\';
        } else if (kind == 'n') {
            label += '\n';
        } else if (kind == 'r') {
            label += '\r';
        } else if (kind == 't') {
            label += '\t';
        } else if (kind == 'x' && i + 2 < text.size() &&
                   kHexDigitTable[static_cast<unsigned char>(text[i + 1])] != kNotHexDigit &&
                   kHexDigitTable[static_cast<unsigned char>(text[i + 2])] != kNotHexDigit) {
            // The result may be a byte that is not UTF-8 on its own, which is how such bytes of a
            // label survive the round trip.
            label += static_cast<char>(HexCharValue(text[i + 1]) << 4 | HexCharValue(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (label.empty())
        return std::nullopt;
    return label;
}

// n bytes as two hex digits each, single spaces between, appended to bytes; false for a line
// of any other form.
bool ReadHexLine(std::string_view line, std::size_t n, std::vector<std::uint8_t>& bytes) {
    // n bytes take 2n digits and n - 1 spaces: 7 bytes need exactly 20 characters. This also keeps
    // every index below inside the line. n must be at least 1.
    if (line.size() != 3 * n - 1)
        return false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t high = kHexDigitTable[static_cast<unsigned char>(line[3 * k])];
        const std::uint8_t low = kHexDigitTable[static_cast<unsigned char>(line[3 * k + 1])];
        // One test covers both digits, because kNotHexDigit shows up in the combined bits if
        // either is bad. No separator is looked for after the last byte, where the line has ended.
        if ((high | low) & kNotHexDigit || (k + 1 < n && line[3 * k + 2] != ' '))
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

// Takes exactly two digits per digest byte, 64 in all, with nothing before, between or after them.
std::optional<Sha256Digest> ReadDigest(std::string_view text) {
    Sha256Digest digest;
    if (text.size() != 2 * digest.size())
        return std::nullopt;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const std::uint8_t high = kHexDigitTable[static_cast<unsigned char>(text[2 * i])];
        const std::uint8_t low = kHexDigitTable[static_cast<unsigned char>(text[2 * i + 1])];
        if ((high | low) & kNotHexDigit)
            return std::nullopt;
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return digest;
}

// Takes the lines of a file one by one, as the layout above expects them.
class ChangeSetParser {
public:
    explicit ChangeSetParser(std::string fileName) : fileName_(std::move(fileName)) {}

    // False once a line was refused; failure() then says why.
    bool take(std::string_view line, std::int64_t number) {
        // Stored before the line is read, so that fail() names this line.
        line_ = number;
        // Each call overwrites the failure, so callers must stop at the first false; another line
        // would wipe out the reason.
        failure_ = read(line);
        return !failure_;
    }

    // After the last line: the set, or why the file is not a whole one.
    ChangeSetRead finish() {
        // A failure from take() wins over the checks for a cut file. Waiting for an empty line
        // with all announced changes read is the one state in which a file may end; a file that
        // announces 3 changes and stops after 2 reports 2 and 3.
        if (!failure_) {
            if (expect_ == Expect::FirstLine)
                failure_ = fail(Reason::ChangeLineNotExact, {std::string(kChangeSetFirstLine)});
            else if (expect_ != Expect::EmptyLine || read_ < count_)
                failure_ =
                    fail(Reason::ChangeSetCut, {std::to_string(read_), std::to_string(count_)});
        }
        // The partly filled set stays behind, so a caller never receives some of the changes.
        if (failure_)
            return {{}, failure_};
        // The set is moved out, so finish() is good for one call.
        return {std::move(set_), {}};
    }

private:
    // The line expected next. The header states are passed once; EmptyLine to NewBytes repeat for
    // each change, and the two byte states hold until their list is full.
    enum class Expect {
        FirstLine,
        ImageLength,
        ImageDigest,
        Count,
        EmptyLine,
        ChangeNumber,
        Address,
        Length,
        Label,
        OriginalHeading,
        OriginalBytes,
        NewHeading,
        NewBytes,
    };

    Failure fail(Reason reason, std::vector<std::string> values = {}) const {
        return {reason, fileName_, std::max<std::int64_t>(line_, 1), std::move(values)};
    }

    // The text after key, or nullopt with failure set when the line does not begin with it.
    std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key,
                                               Failure& failure) const {
        // The result is a view into line, so it must be parsed or copied before the line goes
        // away.
        if (!line.starts_with(key)) {
            failure = fail(Reason::ChangeKeyMissing, {std::string(key)});
            return std::nullopt;
        }
        return line.substr(key.size());
    }

    std::optional<std::int32_t> decimalAfter(std::string_view line, std::string_view key,
                                             Failure& failure) const {
        const std::optional<std::string_view> value = valueAfter(line, key, failure);
        if (!value)
            return std::nullopt;
        const std::optional<std::int32_t> number = ParseDecimalNumber(*value);
        if (!number)
            failure = fail(Reason::ChangeNumberNotDecimal, {std::string(*value)});
        return number;
    }

    // The whole line must match, so a trailing space is refused too. The state moves on only after
    // a match.
    Failure exactly(std::string_view line, std::string_view text, Expect next) {
        if (line != text)
            return fail(Reason::ChangeLineNotExact, {std::string(text)});
        expect_ = next;
        return {};
    }

    // The bytes of one hex line into list, the rest of the change's length to go.
    Failure bytesLine(std::string_view line, std::vector<std::uint8_t>& list, Expect next) {
        // For a length of 18 the first line must hold 16 bytes and the second 2. left is never 0
        // here: an empty change is refused at its length line, and the state moves on as soon as a
        // list is full.
        const std::size_t left = static_cast<std::size_t>(length_) - list.size();
        const std::size_t n = std::min(left, kChangeBytesPerLine);
        if (!ReadHexLine(line, n, list))
            return fail(Reason::ChangeHexLineBad, {std::to_string(n)});
        if (list.size() == static_cast<std::size_t>(length_))
            expect_ = next;
        return {};
    }

    // Handles one line in the current state. An empty Failure means it was accepted; a refused
    // line leaves the state where it was.
    Failure read(std::string_view line) {
        Failure failure;
        switch (expect_) {
        case Expect::FirstLine:
            return exactly(line, kChangeSetFirstLine, Expect::ImageLength);
        case Expect::ImageLength:
            // decimalAfter fills failure when it gives no number, so the return below serves both
            // outcomes.
            if (const auto length = decimalAfter(line, kImageLengthKey, failure)) {
                set_.imageLength = *length;
                expect_ = Expect::ImageDigest;
            }
            return failure;
        case Expect::ImageDigest: {
            const auto value = valueAfter(line, kImageDigestKey, failure);
            if (!value)
                return failure;
            const std::optional<Sha256Digest> digest = ReadDigest(*value);
            if (!digest)
                return fail(Reason::ChangeDigestNotHex, {std::string(*value)});
            set_.imageSha256 = *digest;
            expect_ = Expect::Count;
            return {};
        }
        case Expect::Count:
            if (const auto count = decimalAfter(line, kCountKey, failure)) {
                count_ = *count;
                expect_ = Expect::EmptyLine;
            }
            return failure;
        case Expect::EmptyLine:
            // Tested before the line's content, so after the last announced change even an empty
            // line is refused.
            if (read_ == count_)
                return fail(Reason::ChangeBeyondCount, {std::to_string(count_)});
            if (!line.empty())
                return fail(Reason::ChangeEmptyLineMissing);
            expect_ = Expect::ChangeNumber;
            return {};
        case Expect::ChangeNumber:
            // read_ counts finished changes, so the one now starting must carry the next number.
            return exactly(line, std::string(kChangeKey) + std::to_string(read_ + 1),
                           Expect::Address);
        case Expect::Address: {
            const auto value = valueAfter(line, kAddressKey, failure);
            if (!value)
                return failure;
            const std::optional<std::int32_t> address = ParseHexNumber(*value);
            if (!address)
                return fail(Reason::ChangeAddressNotHex, {std::string(*value)});
            // previousEnd_ is one past the previous change, so neighbours may touch: after 7 bytes
            // at 0x100, address 0x107 is accepted and 0x106 refused.
            if (*address < previousEnd_)
                return fail(Reason::ChangeNotAfterPrevious,
                            {OffsetText(*address), OffsetText(previousEnd_)});
            // The previous change was moved into the set. A fresh one guarantees empty byte lists,
            // whose sizes bytesLine counts from.
            change_ = Change{};
            change_.address = *address;
            expect_ = Expect::Length;
            return {};
        }
        case Expect::Length: {
            const auto length = decimalAfter(line, kLengthKey, failure);
            if (!length)
                return failure;
            // bytesLine needs a length of at least 1; a zero would leave it asking for a line of
            // no bytes.
            if (*length == 0)
                return fail(Reason::ChangeEmpty);
            // The sum is taken in 64 bits, so it cannot overflow. A change may end exactly at the
            // image's end: with a length of 4194304, address 0x3FFFFF takes 1 byte but not 2.
            if (change_.address + *length > set_.imageLength)
                return fail(Reason::ChangePastImageEnd,
                            {OffsetText(change_.address), std::to_string(*length),
                             std::to_string(set_.imageLength)});
            length_ = *length;
            expect_ = Expect::Label;
            return {};
        }
        case Expect::Label: {
            const auto value = valueAfter(line, kLabelKey, failure);
            if (!value)
                return failure;
            // Checked on the escaped text, before escapes are undone, because \x may rightly stand
            // for a byte that is not UTF-8.
            if (!IsUtf8(*value))
                return fail(Reason::ChangeLineNotUtf8);
            std::optional<std::string> label = UnescapedLabel(*value);
            if (!label)
                return fail(Reason::ChangeLabelBadEscape, {std::string(kLabelEscapes)});
            change_.label = std::move(*label);
            expect_ = Expect::OriginalHeading;
            return {};
        }
        case Expect::OriginalHeading:
            return exactly(line, kOriginalLine, Expect::OriginalBytes);
        case Expect::OriginalBytes:
            return bytesLine(line, change_.originalBytes, Expect::NewHeading);
        case Expect::NewHeading:
            return exactly(line, kNewLine, Expect::NewBytes);
        case Expect::NewBytes:
            if ((failure = bytesLine(line, change_.newBytes, Expect::EmptyLine)))
                return failure;
            // bytesLine moves the state on only when the list is full, so this is true once per
            // change, at its last line.
            if (expect_ == Expect::EmptyLine) {
                // Must come before the move: end() is worked out from the size of originalBytes,
                // which the move takes away.
                previousEnd_ = change_.end();
                set_.changes.push_back(std::move(change_));
                ++read_;
            }
            return {};
        }
        return {};
    }

    std::string fileName_;
    std::int64_t line_ = 0;
    Failure failure_;
    Expect expect_ = Expect::FirstLine;
    ChangeSet set_;
    std::int64_t count_ = 0; // the changes the header announces
    std::int64_t read_ = 0;  // the changes read whole
    std::int64_t previousEnd_ = 0;
    // Set once from the length line and used for both lists, which makes them equally long.
    std::int64_t length_ = 0; // of the change being read
    Change change_;
};

} // namespace

std::string ChangeSetText(const ChangeSet& set) {
    std::string text;
    AppendHeader(text, set);
    for (std::size_t i = 0; i < set.changes.size(); ++i)
        AppendChange(text, set.changes[i], i + 1);
    return text;
}

bool WriteChangeSetFile(const ChangeSet& set, const std::string& path, const ProtectedFiles& inputs,
                        Failure& failure) {
    // Checked before the output is opened. AppendChange writes one length for two lists and the
    // reader demands ascending order, so a set that fails here would give a file that cannot be
    // read back.
    if ((failure = CheckChanges(set.changes, set.imageLength, path)))
        return false;
    OutputFile out;
    if (!out.open(path, inputs)) {
        failure = out.failure();
        return false;
    }
    // Written a block at a time: the text of a large set is never held whole.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    std::string block;
    // A block is below 1 MiB before a change is added, so changes of up to 1 MiB of text fit
    // without growing it. The text of a larger change is still built whole.
    block.reserve(2 * kBlockBytes);
    AppendHeader(block, set);
    for (std::size_t i = 0; i < set.changes.size(); ++i) {
        AppendChange(block, set.changes[i], i + 1);
        if (block.size() >= kBlockBytes) {
            // No result is looked at here; commit() below decides whether the file was written.
            out.write(block.data(), block.size());
            block.clear();
        }
    }
    // Whatever is left since the last full block, which for a small set is the whole file.
    out.write(block.data(), block.size());
    if (!out.commit()) {
        failure = out.failure();
        return false;
    }
    return true;
}

ChangeSetRead ParseChangeSet(std::string_view text, const std::string& fileName) {
    ChangeSetParser parser(fileName);
    std::int64_t number = 0;
    // A line break at the very end leaves the text empty and so adds no line. An empty text skips
    // the loop, and finish() reports the missing first line.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        ++number;
        // Returned directly, because the parser has not been given this line and would name the
        // one before it.
        if (line.size() > kMaxChangeLineBytes)
            return {{},
                    {Reason::ChangeLineTooLong,
                     fileName,
                     number,
                     {std::to_string(kMaxChangeLineBytes)}}};
        if (!parser.take(line, number))
            break;
        if (end == std::string_view::npos)
            break;
        // CR LF is removed as one line end. Taken singly, the LF would count as an extra empty
        // line, which the layout refuses and which would shift the line numbers.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return parser.finish();
}

ChangeSetRead ReadChangeSetFile(const std::string& path) {
    LineReader reader;
    if (!reader.open(path))
        return {{}, reader.failure()};
    ChangeSetParser parser(path);
    for (;;) {
        switch (reader.next()) {
        case LineReader::Next::Line:
            // finish() hands back the failure that take() has just stored, with an empty set.
            if (!parser.take(reader.line(), reader.lineNumber()))
                return parser.finish();
            continue;
        case LineReader::Next::End:
            return parser.finish();
        case LineReader::Next::TooLong:
            // The parser never sees this line, so the failure is built here, with the same reason
            // and limit as in ParseChangeSet.
            return {{},
                    {Reason::ChangeLineTooLong,
                     path,
                     reader.lineNumber(),
                     {std::to_string(kMaxChangeLineBytes)}}};
        case LineReader::Next::ReadError:
            return {{}, reader.failure()};
        }
    }
}

} // namespace vantrix
