#include "changes/pending_changes.h"

#include "changes/change_apply.h"
#include "text/hex_text.h"

#include <algorithm>

namespace vantrix {

PendingChanges CollectPendingChanges(std::span<const std::vector<Replacement>> lists,
                                     std::span<const std::uint8_t> image) {
    struct Handed {
        const Replacement* replacement;
        std::size_t list;
        std::size_t item;
    };
    std::vector<Handed> handed;
    for (std::size_t list = 0; list < lists.size(); ++list)
        for (std::size_t item = 0; item < lists[list].size(); ++item)
            if (!lists[list][item].bytes.empty())
                handed.push_back({&lists[list][item], list, item});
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
        pending.marks.push_back({h.list, h.item, outside, {}});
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

std::vector<Failure> PendingChangeFailures(const PendingChanges& pending, std::size_t index,
                                           const std::string& imagePath) {
    const Change& change = pending.changes[index];
    const PendingMark& mark = pending.marks[index];
    std::vector<Failure> failures;
    if (mark.outsideImage)
        failures.push_back(
            {Reason::ReplacementOutsideImage,
             imagePath,
             0,
             {change.label, OffsetText(change.address),
              OffsetText(change.address + static_cast<std::int64_t>(change.newBytes.size()) - 1),
              OffsetText(pending.imageLength)}});
    for (const std::size_t other : mark.conflicts) {
        // Named in the order they lie, as every check names two changes on one byte.
        const bool first = other > index;
        failures.push_back(OverlapFailure(first ? change : pending.changes[other],
                                          first ? pending.changes[other] : change, imagePath));
    }
    return failures;
}

Failure CheckPendingChanges(const PendingChanges& pending, const std::string& imagePath) {
    for (std::size_t i = 0; i < pending.changes.size(); ++i)
        if (pending.marks[i].outsideImage)
            return PendingChangeFailures(pending, i, imagePath).front();
    for (std::size_t i = 0; i < pending.changes.size(); ++i)
        if (!pending.marks[i].conflicts.empty())
            return PendingChangeFailures(pending, i, imagePath).front();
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
    ApplyChanges(pending.changes, state.ImageBytes, ChangeDirection::Apply);
    return {};
}

std::vector<Replacement> ReplacementsOf(std::span<const Change> changes) {
    std::vector<Replacement> replacements;
    replacements.reserve(changes.size());
    for (const Change& change : changes)
        replacements.push_back(
            {static_cast<std::int32_t>(change.address), change.newBytes, change.label});
    return replacements;
}

ChangeSet PendingChangeSet(const PendingChanges& pending, std::span<const std::uint8_t> image) {
    return {static_cast<std::int64_t>(image.size()), Sha256Of(image), pending.changes};
}

} // namespace vantrix
