/*
 * Holds encoded frames in a map from row index to a map from frame index, so that texts and
 * outputs come out in row and frame order without sorting. A replacement enters through replace,
 * which first has check judge the whole list as it would become. The tick is kept per row:
 * tickedFrame, tickedReplacements and dropTicked act on ticked rows, while check and the two texts
 * take in unticked ones as well. An output has to take tickedReplacements before dropTicked is
 * called, since that erases the rows.
 */
#include "pictures/picture_replacement_list.h"

#include "text/path_text.h"

#include <algorithm>
#include <utility>

namespace vantrix {

namespace {

// Keeps the order of first appearance, which a sorted set would lose.
void AddOnce(std::vector<std::string>& list, std::string value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(std::move(value));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

Failure PictureReplacementList::check(std::size_t row, std::int64_t first,
                                      std::span<const ReplacementExtent> frames,
                                      std::int64_t imageLength,
                                      const std::string& imagePath) const {
    // The list as it would be, without the frames that give way.
    const std::int64_t end = first + static_cast<std::int64_t>(frames.size());
    // Unticked rows count too: setTicked checks nothing, so an overlap has to be refused here.
    // With first 2 and two new frames, end is 4, so held frames 2 and 3 of this row are left out
    // while its frames 0, 1 and 4 stay in.
    std::vector<ReplacementExtent> extents;
    for (const auto& [index, held] : rows_)
        for (const auto& [frame, kept] : held.frames)
            if (index != row || frame < first || frame >= end)
                extents.push_back(ExtentOf(kept.replacement));
    extents.insert(extents.end(), frames.begin(), frames.end());
    return CheckReplacementList(extents, imageLength, imagePath);
}

Failure PictureReplacementList::replace(std::size_t row, std::int64_t first,
                                        std::vector<Replacement> frames, const std::string& path,
                                        std::int64_t imageLength, const std::string& imagePath) {
    std::vector<ReplacementExtent> extents;
    for (const Replacement& replacement : frames)
        extents.push_back(ExtentOf(replacement));
    if (Failure failure = check(row, first, extents, imageLength, imagePath))
        return failure;

    // Creates the row when it is not there yet, so this must follow the check: a refused
    // replacement would otherwise leave an empty row that replaced() reports.
    Row& target = rows_[row];
    target.ticked = true;
    // Assigning to a frame already held overwrites its bytes and path together; the row's frames
    // outside the range keep theirs.
    for (std::size_t k = 0; k < frames.size(); ++k)
        target.frames[first + static_cast<std::int64_t>(k)] = {std::move(frames[k]), path};
    return {};
}

void PictureReplacementList::setTicked(std::size_t row, bool ticked) {
    // Looked up with find, as rows_[row] would add a row without frames.
    if (const auto found = rows_.find(row); found != rows_.end())
        found->second.ticked = ticked;
}

bool PictureReplacementList::ticked(std::size_t row) const {
    const auto found = rows_.find(row);
    return found != rows_.end() && found->second.ticked;
}

bool PictureReplacementList::anyTicked() const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const auto& entry) { return entry.second.ticked; });
}

std::vector<std::size_t> PictureReplacementList::replacedRows() const {
    std::vector<std::size_t> rows;
    for (const auto& [index, row] : rows_)
        rows.push_back(index);
    return rows;
}

const std::vector<std::uint8_t>* PictureReplacementList::tickedFrame(std::size_t row,
                                                                     std::int64_t frame) const {
    const auto found = rows_.find(row);
    if (found == rows_.end() || !found->second.ticked)
        return nullptr;
    // The pointer leads into the map's own bytes: it holds until this frame is replaced again or
    // its row is undone, cleared or dropped.
    const auto held = found->second.frames.find(frame);
    return held == found->second.frames.end() ? nullptr : &held->second.replacement.bytes;
}

std::string PictureReplacementList::framesText(std::size_t row) const {
    const auto found = rows_.find(row);
    if (found == rows_.end())
        return {};
    std::vector<std::string> runs;
    const auto& frames = found->second.frames;
    // The inner loop leaves it on the first frame past the run, so the outer loop has no step of
    // its own. Held frames 0, 1, 2 and 4 give "1-3" and "5".
    for (auto it = frames.begin(); it != frames.end();) {
        const std::int64_t from = it->first;
        std::int64_t to = from;
        for (++it; it != frames.end() && it->first == to + 1; ++it)
            ++to;
        std::string run = std::to_string(from + 1);
        if (to != from) {
            run += '-';
            run += std::to_string(to + 1);
        }
        runs.push_back(std::move(run));
    }
    return Joined(runs);
}

std::string PictureReplacementList::filesText(std::size_t row) const {
    const auto found = rows_.find(row);
    if (found == rows_.end())
        return {};
    std::vector<std::string> names;
    for (const auto& [frame, held] : found->second.frames) {
        // A bare name has no '/' and stays whole.
        const std::string name = FileNameOf(held.path);
        // Names are compared here, so a.png from two folders shows once; tickedReplacements
        // compares whole paths.
        AddOnce(names, name.empty() ? held.path : name);
    }
    return Joined(names);
}

PictureReplacementList::Ticked PictureReplacementList::tickedReplacements() const {
    Ticked ticked;
    for (const auto& [index, row] : rows_) {
        if (!row.ticked)
            continue;
        // Copied, not moved: the list still holds the frames if an output does not go through.
        for (const auto& [frame, held] : row.frames) {
            ticked.replacements.push_back(held.replacement);
            AddOnce(ticked.files, held.path);
        }
    }
    return ticked;
}

void PictureReplacementList::dropTicked() {
    std::erase_if(rows_, [](const auto& entry) { return entry.second.ticked; });
}

} // namespace vantrix
