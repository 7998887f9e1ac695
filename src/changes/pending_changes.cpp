#include "changes/pending_changes.h"

#include "changes/change_apply.h"
#include "image/image_patch.h"
#include "text/hex_text.h"

#include <algorithm>

namespace vantrix {

PendingChanges CollectPendingChanges(std::span<const std::vector<Replacement>> lists,
                                     std::span<const std::uint8_t> image) {
    struct Handed {
        const Replacement* replacement;
        std::size_t list;
    };
    std::vector<Handed> handed;
    for (std::size_t list = 0; list < lists.size(); ++list)
        for (const Replacement& replacement : lists[list])
            if (!replacement.bytes.empty())
                handed.push_back({&replacement, list});
    std::stable_sort(handed.begin(), handed.end(), [](const Handed& a, const Handed& b) {
        return a.replacement->start < b.replacement->start;
    });

    PendingChanges pending;
    pending.imageLength = static_cast<std::int64_t>(image.size());
    for (const Handed& h : handed) {
        const Replacement& r = *h.replacement;
        const std::int64_t end = std::int64_t{r.start} + static_cast<std::int64_t>(r.bytes.size());
        const bool outside = r.start < 0 || end > pending.imageLength;
        pending.changes.push_back(outside ? Change{r.start, {}, r.bytes, FittedLabel(r.label)}
                                          : ChangeOf(image, r.start, r.bytes, r.label));
        pending.marks.push_back({h.list, outside, {}});
    }
    // Sorted by address, a change conflicts with those before it that reach past its start.
    std::vector<std::size_t> open; // changes before the current one that may still reach it
    for (std::size_t i = 0; i < pending.changes.size(); ++i) {
        const Change& change = pending.changes[i];
        std::erase_if(open, [&](std::size_t k) {
            return pending.changes[k].address +
                       static_cast<std::int64_t>(pending.changes[k].newBytes.size()) <=
                   change.address;
        });
        for (const std::size_t k : open) {
            pending.marks[k].conflicts.push_back(i);
            pending.marks[i].conflicts.push_back(k);
        }
        open.push_back(i);
    }
    for (PendingMark& mark : pending.marks)
        std::sort(mark.conflicts.begin(), mark.conflicts.end());
    return pending;
}

Failure CheckPendingChanges(const PendingChanges& pending, const std::string& imagePath) {
    for (std::size_t i = 0; i < pending.changes.size(); ++i) {
        const Change& change = pending.changes[i];
        if (pending.marks[i].outsideImage)
            return {
                Reason::ReplacementOutsideImage,
                imagePath,
                0,
                {change.label, OffsetText(change.address),
                 OffsetText(change.address + static_cast<std::int64_t>(change.newBytes.size()) - 1),
                 OffsetText(pending.imageLength)}};
    }
    for (std::size_t i = 0; i < pending.changes.size(); ++i)
        if (!pending.marks[i].conflicts.empty())
            return OverlapFailure(pending.changes[i],
                                  pending.changes[pending.marks[i].conflicts.front()], imagePath);
    return {};
}

bool WritePendingChangesS3(const PendingChanges& pending, const std::string& imagePath,
                           const std::string& path, const ProtectedFiles& inputs, Failure& failure,
                           const ProgressFn& progress) {
    if ((failure = CheckPendingChanges(pending, imagePath)))
        return false;
    return WriteChangesS3(pending.changes, ChangeDirection::Apply, path, inputs, failure, progress);
}

Failure PatchPendingChanges(ImageState& state, const PendingChanges& pending) {
    if (Failure failure = CheckPendingChanges(pending, state.ImagePath))
        return failure;
    for (const Change& change : pending.changes)
        PatchImage(state, change.newBytes, static_cast<std::int32_t>(change.address),
                   static_cast<std::int32_t>(change.newBytes.size()));
    return {};
}

ChangeSet PendingChangeSet(const PendingChanges& pending, std::span<const std::uint8_t> image) {
    return {static_cast<std::int64_t>(image.size()), Sha256Of(image), pending.changes};
}

} // namespace vantrix
