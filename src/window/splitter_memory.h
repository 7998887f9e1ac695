#pragma once
// A splitter whose sizes the settings file keeps ("Options"/key): they come back at start-up,
// and a drag is written once the hand has rested, not at every move.

#include "text/code_page.h"

#include <QObject>

#include <string>

class QSplitter;
class QTimer;
class QWidget;

namespace vantrix {

class SplitterMemory : public QObject {
    Q_OBJECT
public:
    // Lives as long as splitter, its parent.
    SplitterMemory(QSplitter* splitter, const char* key);

    // Sets the sizes iniPath keeps (a value for another number of panes is left alone) and
    // writes the user's later drags there. codePage must outlive the splitter.
    void restore(const std::string& iniPath, const CodePage& codePage);

private:
    QSplitter* splitter_;
    std::string key_;
    std::string iniPath_; // empty until restored: nothing is written before
    const CodePage* codePage_ = nullptr;
    QTimer* saver_ = nullptr;
};

// Two panes beside each other (or one above the other) behind a splitter named name whose sizes
// the settings file keeps under key: neither pane collapses, and each takes its stretch of
// what the window gains.
QSplitter* RememberedSplitter(const char* name, Qt::Orientation orientation, QWidget* first,
                              QWidget* second, int firstStretch, int secondStretch,
                              const char* key);

} // namespace vantrix
