/*
 * Keeps the bookkeeping of an output written through a temporary file, and the check of its target
 * against the job's inputs. The calls run open, write, commit; open and the destructor both
 * discard whatever is still pending. Descriptor, temporary name and slot belong together and move
 * together, so one object at a time is responsible for the cleanup.
 */
#include "files/output_file.h"

#include "files/file_identity.h"
#include "files/temporary_files.h"

#include <utility>

namespace vantrix {

// The source is left with an empty name and slot -1, so its destructor cannot remove the file that
// now belongs here.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::move(other.path_)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), slot_(std::exchange(other.slot_, -1)),
      failure_(std::move(other.failure_)), written_(other.written_), flushing_(other.flushing_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // Must come before the members are overwritten, or this object's own temporary file would
        // lose its name and stay on disk.
        discard();
        fd_ = std::move(other.fd_);
        path_ = std::move(other.path_);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        slot_ = std::exchange(other.slot_, -1);
        failure_ = std::move(other.failure_);
        written_ = other.written_;
        flushing_ = other.flushing_;
    }
    return *this;
}

bool OutputFile::fail(Failure failure) {
    // A later failure does not replace the first; the result is false so that callers can return
    // it directly.
    if (!failure_) {
        failure_ = std::move(failure);
    }
    return false;
}

bool OutputFile::open(const std::string& path, const ProtectedFiles& inputs) {
    discard();
    failure_ = {};
    written_ = flushing_ = 0;
    path_ = path;
    if (Failure refusal = GuardOutput(path_, inputs)) {
        return fail(std::move(refusal));
    }
    return createTemporary();
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty()) {
        RemoveTemporaryFile(temporary_);
        temporary_.clear();
    }
    // Unregistered only after the removal, so a signal arriving in between still finds the file
    // registered.
    UnregisterTemporaryFile(std::exchange(slot_, -1));
}

void OutputFile::discard() {
    fd_.reset();
    removeTemporary();
}

Failure GuardOutput(const std::string& target, const ProtectedFiles& inputs) {
    const std::optional<FileIdentity> written = IdentityOf(target);
    if (!written) {
        return {}; // a new file replaces nothing
    }
    for (const std::string& input : inputs) {
        // An input that does not exist has no identity and so never matches. The spelling only
        // picks the reason: "./a" against "a" gives OutputIsInput.
        if (!input.empty() && IdentityOf(input) == written) {
            return input == target ? Failure{Reason::OutputIsItsOwnInput, target}
                                   : Failure{Reason::OutputIsInput, target, 0, {input}};
        }
    }
    return {};
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    const ProtectedFiles& inputs, Failure* failure) {
    OutputFile out;
    // The chain stops at the first step that fails, and the destructor of out then removes the
    // temporary file.
    const bool ok = out.open(path, inputs) && out.write(bytes) && out.commit();
    if (!ok && failure != nullptr) {
        *failure = out.failure();
    }
    return ok;
}

bool WriteWholeFile(const std::string& path, std::string_view text, const ProtectedFiles& inputs,
                    Failure* failure) {
    return WriteWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                          inputs, failure);
}

} // namespace vantrix
