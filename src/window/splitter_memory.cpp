/*
 * Keeps a splitter's pane sizes in a settings file: restore applies the stored sizes, and moving
 * the handle writes the new ones after a short pause. Moves made before restore has supplied a
 * path are not saved.
 */
#include "window/splitter_memory.h"

#include "settings/settings.h"
#include "window/named_widgets.h"

#include <QSplitter>
#include <QTimer>

namespace vantrix {

SplitterMemory::SplitterMemory(QSplitter* splitter, const char* key)
    : QObject(splitter), splitter_(splitter), key_(key) {
    saver_ = new QTimer(this);
    saver_->setSingleShot(true);
    // Each move restarts the timer, so a drag is written once: moves at 0, 200 and 400 ms lead to
    // one write at about 900 ms.
    saver_->setInterval(500);
    connect(saver_, &QTimer::timeout, this, [this] {
        const QList<int> sizes = splitter_->sizes();
        WriteSplitterSetting(iniPath_, *codePage_, key_, {sizes.begin(), sizes.end()});
    });
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        if (!iniPath_.empty())
            saver_->start();
    });
}

void SplitterMemory::restore(const std::string& iniPath, const CodePage& codePage) {
    iniPath_ = iniPath;
    // Only the address is kept for later writes, so codePage must outlive this object.
    codePage_ = &codePage;
    const std::vector<int> sizes = ReadSplitterSetting(iniPath, codePage, key_);
    // With two panes, a stored list of one size or none is ignored and the layout stays.
    if (static_cast<int>(sizes.size()) == splitter_->count())
        splitter_->setSizes(QList<int>(sizes.begin(), sizes.end()));
}

QSplitter* RememberedSplitter(const char* name, Qt::Orientation orientation, QWidget* first,
                              QWidget* second, int firstStretch, int secondStretch,
                              const char* key) {
    auto* splitter = Named<QSplitter>(name, orientation);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, firstStretch);
    splitter->setStretchFactor(1, secondStretch);
    // The splitter is its parent and deletes it.
    new SplitterMemory(splitter, key);
    return splitter;
}

} // namespace vantrix
