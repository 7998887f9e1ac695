/*
 * Each question, message or file choice builds a modal Qt dialog, waits for it and returns the
 * answer as a plain value; a cancelled file or folder choice comes back as an empty string.
 * Captions are looked up in the attached language texts when a box opens, so attach should run
 * first, though without it the boxes still open, with no owner and an empty text table. Chosen
 * paths are returned with '/' as separator.
 */
#include "window/qt_dialogs.h"

#include "settings/message_catalogue.h"
#include "window/qt_text.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace vantrix {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        // Information leaves the switch and shares the return below with any value not listed.
        break;
    }
    return QMessageBox::Information;
}

// The extension a save dialog adds to a name typed without one: that of the filter's first
// pattern ("S-record files (*.s3 *.sre)" gives "s3"); none for "*" or a wildcard extension.
QString DefaultSuffixOf(const QString& nameFilter) {
    // A filter without a closing bracket at its end is taken as a bare list of patterns.
    QString patterns = nameFilter;
    // The last bracket is searched for, since the description may contain brackets of its own. For
    // "A (*.x)", 7 characters with the bracket at 2, mid(3, 3) gives "*.x".
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && nameFilter.endsWith(QLatin1Char(')')))
        patterns = nameFilter.mid(open + 1, nameFilter.size() - open - 2);
    // value(0) gives an empty string when there is no pattern, and the next test then returns no
    // suffix.
    const QString first = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    // Everything after "*." is kept, so "*.tar.gz" gives "tar.gz", while "*.*" leaves "*", which
    // the loop rejects.
    const QString suffix = first.mid(2);
    for (const QChar c : suffix)
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            return {};
    return suffix;
}

} // namespace

// Both pointers are only borrowed and must stay valid for as long as dialogs are shown.
void QtDialogs::attach(QWidget* owner, const LanguageTexts* texts) {
    owner_ = owner;
    texts_ = texts;
}

const LanguageTexts& QtDialogs::texts() const {
    // Static, because a reference to it is returned.
    static const LanguageTexts none;
    return texts_ != nullptr ? *texts_ : none;
}

void QtDialogs::showMessage(Message number, const QString& details) {
    const auto message = CatalogueMessageFor(number, texts());
    // A number without a catalogue message opens no box at all.
    if (!message)
        return;
    const QString text = details.isEmpty() ? ToQt(message->text)
                                           : ToQt(message->text) + QStringLiteral("\n\n") + details;
    QMessageBox box(IconOf(message->icon), ToQt(message->title), text, QMessageBox::Ok, owner_);
    box.exec();
}

ExitAnswer QtDialogs::askSaveBeforeExit() {
    const CatalogueMessage question = ExitQuestion(texts());
    QMessageBox box(IconOf(question.icon), ToQt(question.title), ToQt(question.text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ExitAnswer::Yes;
    case QMessageBox::No:
        return ExitAnswer::No;
    // Closing the box or pressing Escape counts as Cancel, so only a clear Yes or No lets the exit
    // go on.
    default:
        return ExitAnswer::Cancel;
    }
}

bool QtDialogs::askLeaveWithoutSaving() {
    QMessageBox box(QMessageBox::Critical, ToQt(texts().text("MsgTitle1")),
                    ToQt(texts().text("LeaveUnsavedStr")), QMessageBox::Yes | QMessageBox::No,
                    owner_);
    // Enter answers No, so leaving without saving takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askReplaceFile(const QString& file) {
    QMessageBox box(QMessageBox::Warning, ToQt(texts().text("MsgTitle4")),
                    ToQt(FillPlaceholders(texts().text("ReplaceFileStr"), {ToStd(file)})),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // The question contains a file name, which must not be read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::showError(const QString& text, const QString& title) {
    // An empty title, the default in the declaration, is replaced by the catalogue's MsgTitle1.
    QMessageBox box(QMessageBox::Critical,
                    title.isEmpty() ? ToQt(texts().text("MsgTitle1")) : title, text,
                    QMessageBox::Ok, owner_);
    // The text names files and reasons from outside: shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtDialogs::openFile(const QString& filter, const QString& startFolder) {
    QFileDialog dialog(owner_, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
}

QString QtDialogs::saveFile(const QString& filter, const QString& startFolder) {
    QFileDialog dialog(owner_, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets that of the file type shown.
    dialog.setDefaultSuffix(DefaultSuffixOf(dialog.selectedNameFilter()));
    // The suffix follows the file type when the user picks another one; otherwise a name would get
    // the extension of the type shown first.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(DefaultSuffixOf(f)); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QDir::fromNativeSeparators(dialog.selectedFiles().value(0));
}

QString QtDialogs::chooseFolder(const QString& startFolder) {
    QString folder = QDir::fromNativeSeparators(QFileDialog::getExistingDirectory(
        owner_, QStringLiteral("请选择软件安装路径："), startFolder));
    // A chosen folder always ends in '/', so "C:/fw" becomes "C:/fw/" and "C:/" stays as it is. A
    // cancelled choice stays empty and is not turned into "/".
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

QColor QtDialogs::chooseColour(const QColor& initial, const QString& title) {
    // Cancelling gives an invalid QColor, which callers must test with isValid().
    return QColorDialog::getColor(initial, owner_, title);
}

bool QtDialogs::openExternally(const QUrl& url) {
    // True means that the desktop accepted the request, not that the target was really opened.
    return QDesktopServices::openUrl(url);
}

} // namespace vantrix
