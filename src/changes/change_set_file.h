#pragma once
// Change set files: plain UTF-8 text that a person can read and compare with diff. A header
// names the image by its length and SHA-256 (as sha256sum prints it), then each change is a
// block after an empty line:
//
//   VANTRIX change set 1
//   image length: 4194304
//   image SHA-256: 5e0c6a2f…(64 hex digits)
//   changes: 1
//
//   change 1
//   address: 0x00011000
//   length: 7
//   label: string at 0x00011000 "Welcome" → "Hello  "
//   original:
//   57 65 6C 63 6F 6D 65
//   new:
//   48 65 6C 6C 6F 20 20
//
// The bytes are upper-case hex, 16 to a line, the last line of a list holding the rest.
// Changes are numbered from 1 and listed in ascending order, no two on one byte, inside the
// image. A label is written escaped (EscapedLabel), so that it is one line. Lines end in LF
// (CR LF, CR and a missing last line end are read too).
//
// The reader refuses anything else, naming the file and line. It holds only the bytes the
// file holds (no count it gives is trusted for an allocation), and a line longer than
// kMaxChangeLineBytes is refused unread.

#include "changes/change_set.h"
#include "files/failure.h"
#include "files/output_file.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrix {

inline constexpr std::string_view kChangeSetFirstLine = "VANTRIX change set 1";
inline constexpr std::size_t kChangeBytesPerLine = 16;
inline constexpr std::size_t kMaxChangeLineBytes = 1024;

// The whole file's text; the set must pass CheckChanges.
std::string ChangeSetText(const ChangeSet& set);

// The set as the file at path through the output helper, which never replaces one of inputs.
// False with failure set when the set does not pass CheckChanges (nothing is written) or the
// file cannot be written; an older file of that name is then untouched.
bool WriteChangeSetFile(const ChangeSet& set, const std::string& path, const ProtectedFiles& inputs,
                        Failure& failure);

struct ChangeSetRead {
    ChangeSet set;   // empty unless every line was read
    Failure failure; // names the file and the line at fault
};

// The set a file's text holds; fileName names the file in the failure.
ChangeSetRead ParseChangeSet(std::string_view text, const std::string& fileName);

// Reads the regular file at path line by line, holding one line at a time besides the set.
ChangeSetRead ReadChangeSetFile(const std::string& path);

} // namespace vantrix
