/*
 * Gathers the tabs' lists and the applied change sets under one numbering, sources first, which
 * isApplied, listName, removeApplied and collect all rely on. collect asks each source afresh,
 * appends the applied sets and has the replacements combined against the image's bytes.
 */
#include "window/changes/pending_collection.h"

#include "text/path_text.h"

#include <algorithm>
#include <functional>

namespace vantrix {

// The pointer leads into lists and lasts only as long as this object keeps them unchanged.
const PendingList* CollectedChanges::refused() const {
    const auto failed = std::find_if(lists.begin(), lists.end(),
                                     [](const PendingList& list) { return bool(list.failure); });
    return failed == lists.end() ? nullptr : &*failed;
}

ProtectedFiles CollectedChanges::files() const {
    ProtectedFiles files;
    for (const PendingList& list : lists)
        files.insert(files.end(), list.files.begin(), list.files.end());
    return files;
}

void PendingCollection::addSource(PendingChangesSource& source, const char* nameKey) {
    sources_.push_back({&source, nameKey});
}

void PendingCollection::addApplied(const std::string& path, std::vector<Replacement> replacements) {
    applied_.push_back({path, std::move(replacements)});
}

void PendingCollection::removeApplied(std::vector<ChangeOrigin> origins) {
    // From the last, so that the indices still to come keep their changes.
    std::sort(origins.begin(), origins.end(), std::greater<>());
    for (const auto& [list, item] : origins) {
        // Passes over the tabs' changes and any list number beyond the applied sets. With two
        // sources, origin (3, 1) means the second replacement of applied_[1].
        if (!isApplied(list) || list - sources_.size() >= applied_.size())
            continue;
        std::vector<Replacement>& replacements = applied_[list - sources_.size()].replacements;
        if (item < replacements.size())
            replacements.erase(replacements.begin() + static_cast<std::ptrdiff_t>(item));
    }
    // An emptied set would otherwise remain as a list without changes. The sets behind it move
    // down a number, so earlier origins no longer hold.
    std::erase_if(applied_, [](const Applied& set) { return set.replacements.empty(); });
}

std::string PendingCollection::listName(std::size_t list, const LanguageTexts& texts) const {
    if (!isApplied(list))
        return texts.text(sources_[list].nameKey);
    return FileNameOf(applied_[list - sources_.size()].path);
}

CollectedChanges PendingCollection::collect(const ImageState& state) const {
    CollectedChanges collected;
    if (!state.ImageLoaded)
        return collected;
    for (const Source& source : sources_)
        collected.lists.push_back(source.source->pendingChanges());
    // The empty failure means that refused() never picks an applied set.
    for (const Applied& set : applied_)
        collected.lists.push_back({set.replacements, {set.path}, {}, Message::OperationFailed});
    std::vector<std::vector<Replacement>> replacements;
    replacements.reserve(collected.lists.size());
    // Entry i keeps the number of list i, which is what ties a change to its origin. The lists
    // keep their files, failure and message.
    for (PendingList& list : collected.lists)
        replacements.push_back(std::move(list.replacements));
    collected.pending = CollectPendingChanges(replacements, state.ImageBytes);
    return collected;
}

void PendingCollection::patched() {
    // Applied sets need nothing here: ChangesView calls this for an ARM image, where it patches a
    // change set directly.
    for (const Source& source : sources_)
        source.source->pendingChangesPatched();
}

} // namespace vantrix
