#pragma once
// The pending changes of every tab, and of the change sets applied to a raw image, gathered
// into one list: what the changes view shows and what its outputs write. A tab's changes are
// whatever its own output would write now; an applied change set's stay until written, removed,
// or another image is opened.

#include "changes/pending_changes.h"
#include "files/output_file.h"
#include "image/image_state.h"
#include "image/replacements.h"
#include "settings/language_texts.h"
#include "window/pending_changes_source.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vantrix {

// Where a change came from: the index of its list (the sources first, then the applied change
// sets) and its index there.
using ChangeOrigin = std::pair<std::size_t, std::size_t>;

struct CollectedChanges {
    // Each list as handed over, its replacements moved into pending.
    std::vector<PendingList> lists;
    PendingChanges pending;

    // The first list that could not be prepared; nullptr when every one was.
    const PendingList* refused() const;
    // The files the lists were read from: no output may replace one.
    ProtectedFiles files() const;
};

class PendingCollection {
public:
    // The source's changes go by the language's text of nameKey (its tab's caption).
    void addSource(PendingChangesSource& source, const char* nameKey);
    // The changes of the change set file at path, made pending on a raw image.
    void addApplied(const std::string& path, std::vector<Replacement> replacements);
    // Drops the applied changes among origins, as the last collection numbered them; the
    // tabs' changes are theirs and stay.
    void removeApplied(std::vector<ChangeOrigin> origins);
    // Drops every applied change set: they were checked against another image.
    void dropApplied() { applied_.clear(); }
    bool isApplied(std::size_t list) const { return list >= sources_.size(); }
    // What a list is called: its tab's caption, or the name of the change set's file.
    std::string listName(std::size_t list, const LanguageTexts& texts) const;

    // Every list now, marked against the open image; nothing while no image is loaded.
    CollectedChanges collect(const ImageState& state) const;
    // Every list was patched into the image: each tab settles its own, as its patch does.
    void patched();

private:
    struct Source {
        PendingChangesSource* source;
        const char* nameKey;
    };
    struct Applied {
        std::string path;
        std::vector<Replacement> replacements;
    };

    std::vector<Source> sources_;
    std::vector<Applied> applied_;
};

} // namespace vantrix
