#pragma once
// A Dialogs fake for the GUI tests: records every message and error, and answers file and
// folder dialogs and the exit questions from queues a test fills beforehand. An empty queue
// answers as a user who cancels (empty path, Cancel, "stay").

#include "window/dialogs.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <ostream>
#include <vector>

namespace vantrix {
// Test output names messages: "OperationFailed" rather than a byte dump.
inline void PrintTo(Message message, std::ostream* out) {
    *out << MessageName(message);
}
} // namespace vantrix

namespace vantrix::test {

class ScriptedDialogs : public Dialogs {
public:
    // What the program asked for, in order.
    std::vector<Message> messages;  // catalogue messages
    QStringList messageDetails;     // the details shown with each (empty when none)
    QStringList errors;             // texts of showError
    QStringList errorTitles;        // their titles (empty: the default one)
    QStringList openFilters;        // filter passed to each openFile
    QStringList openFolders;        // start folder passed to each openFile
    QStringList saveFilters;        // filter passed to each saveFile
    QStringList saveFolders;        // start folder passed to each saveFile
    QStringList chooseFolderStarts; // start folder passed to each chooseFolder
    QList<QColor> colourStarts;     // initial colour passed to each chooseColour
    QStringList colourTitles;       // and its title
    QList<QUrl> opened;             // what openExternally was given
    bool handlerFound = true;       // what openExternally answers: a program took it
    int exitQuestions = 0;          // how often askSaveBeforeExit was asked
    int leaveQuestions = 0;         // how often askLeaveWithoutSaving was asked
    QStringList replaceQuestions;   // the file each askReplaceFile named

    // Scripted answers, taken front first.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QString> folderAnswers;
    std::deque<QColor> colourAnswers; // empty: cancelled
    std::deque<ExitAnswer> exitAnswers;
    std::deque<bool> leaveAnswers;
    std::deque<bool> replaceAnswers; // empty: No, the file stays

    using Dialogs::showMessage;
    void showMessage(Message message, const QString& details) override {
        messages.push_back(message);
        messageDetails.push_back(details);
    }
    void showError(const QString& text, const QString& title = QString()) override {
        errors.push_back(text);
        errorTitles.push_back(title);
    }

    ExitAnswer askSaveBeforeExit() override {
        ++exitQuestions;
        return take(exitAnswers, ExitAnswer::Cancel);
    }
    bool askLeaveWithoutSaving() override {
        ++leaveQuestions;
        return take(leaveAnswers, false);
    }

    bool askReplaceFile(const QString& file) override {
        replaceQuestions.push_back(file);
        return take(replaceAnswers, false);
    }

    QString openFile(const QString& filter, const QString& startFolder) override {
        openFilters.push_back(filter);
        openFolders.push_back(startFolder);
        return take(openAnswers, QString());
    }
    QString saveFile(const QString& filter, const QString& startFolder) override {
        saveFilters.push_back(filter);
        saveFolders.push_back(startFolder);
        return take(saveAnswers, QString());
    }
    QString chooseFolder(const QString& startFolder) override {
        chooseFolderStarts.push_back(startFolder);
        return take(folderAnswers, QString());
    }

    QColor chooseColour(const QColor& initial, const QString& title) override {
        colourStarts.push_back(initial);
        colourTitles.push_back(title);
        return take(colourAnswers, QColor());
    }

    bool openExternally(const QUrl& url) override {
        opened.push_back(url);
        return handlerFound;
    }

    // The last message shown, or Message{} when none was.
    Message lastMessage() const { return messages.empty() ? Message{} : messages.back(); }

private:
    template <typename T> static T take(std::deque<T>& queue, T whenEmpty) {
        if (queue.empty())
            return whenEmpty;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace vantrix::test
