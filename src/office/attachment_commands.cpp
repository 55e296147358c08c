/*
 * Carries out the user's commands on one attachment: bringing in a file from a disk or a scanner,
 * opening it and clearing it. Both ways in end in copyIn(), which leaves the naming and the record
 * to AttachmentStore. The store is made anew for each command from the folder in the desk's state.
 */
#include "office/attachment_commands.h"

#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/progress_window.h"
#include "forms/questions.h"
#include "office/temporary_documents.h"
#include "platform/scanner.h"
#include "platform/shell.h"

#include <QFileDialog>
#include <QRadioButton>
#include <QScopeGuard>

namespace selvinor {
namespace {

void copyIn(Desk& desk, const Attachment& attachment, const QString& source)
{
    withProgress(desk, "Копирование файла", Cancellable::Yes, [&](const Progress& progress) {
        AttachmentStore(desk.state().pth).attach(attachment, source, progress);
    });
}

void reportError(Desk& desk, const Scanner& scanner)
{
    // Code 0 means that there is nothing to tell, so this may be called after a step whether or
    // not it failed.
    if (scanner.errorCode() != 0)
        tell(desk, scanner.errorString());
}

// The scan becomes a file of its own first, and is then attached like any other.
void keepScan(Desk& desk, Scanner& scanner, const Attachment& attachment)
{
    if (scanner.errorCode() == 0 && scanner.numImages() > 0) {
        const QString scan = newTemporaryDocument("JPG");
        // Removes the temporary file on every way out, also when the copying throws.
        const auto removeScan = qScopeGuard([&] { QFile::remove(scan); });
        if (scanner.SaveImage(0, scan) != 0)
            copyIn(desk, attachment, scan);
    }
    reportError(desk, scanner);
}

} // namespace

void attachFromFile(Desk& desk, const Attachment& attachment, const QStringList& extensions)
{
    // With JPG and PDF the first entry becomes "JPG, PDF (*.jpg *.pdf)".
    const QString filter =
        QString("%1 (*.%2);;Все файлы (*)").arg(extensions.join(", "), extensions.join(" *.").toLower());
    const QString source = QFileDialog::getOpenFileName(frontWindow(desk), "Выбор файла", {}, filter);
    if (!source.isEmpty())
        copyIn(desk, attachment, source);
}

void attachFromScanner(Desk& desk, const Attachment& attachment)
{
    Scanner scanner(frontWindow(desk));
    // Connected before Acquire(), so that the scan finds its handler. The attempt keeps a failure
    // from travelling as an exception through Qt's signal delivery, which does not support that.
    // The connection ends with the local scanner, so the captured references are not used after
    // this function.
    QObject::connect(&scanner, &Scanner::PostScan,
                     [&] { desk.attempt([&] { keepScan(desk, scanner, attachment); }); });
    scanner.StartDevice();
    // Anything but 1 means that there is no source to scan from, and it is reported only if the
    // scanner has set an error.
    if (scanner.SelectSource() != 1) {
        reportError(desk, scanner);
        return;
    }
    scanner.showUI = true;
    scanner.disableAfterAcquire = false;
    scanner.maxImages = 1;
    scanner.Acquire();
}

void viewAttachment(Desk& desk, const QString& name)
{
    // A name that pathOf() turns down, such as one with a slash in it, opens nothing.
    if (name.trimmed().isEmpty())
        openFileManager();
    else if (const std::optional<QString> path = AttachmentStore(desk.state().pth).pathOf(name))
        openFile(*path);
}

void clearAttachment(Desk& desk, const std::optional<Attachment>& attachment)
{
    if (ask(desk, "Удалить изображение?", "Удаление") && attachment)
        AttachmentStore(desk.state().pth).clear(*attachment);
}

// Only the scanner's button is kept: the two share a parent and so exclude each other, and "not
// the scanner" means the file.
SourceChoice::SourceChoice(Desk& desk) : m_desk(desk), m_scanner(new QRadioButton("Сканер"))
{
    auto* file = new QRadioButton("Файл");
    setLayout(row({file, m_scanner, hint("Рекомендуемое разрешение при сканировании - 100dpi"), stretch}));
    layout()->setContentsMargins({});
    file->setChecked(true);
}

void SourceChoice::attach(const Attachment& attachment) const
{
    if (m_scanner->isChecked())
        attachFromScanner(m_desk, attachment);
    else
        attachFromFile(m_desk, attachment, {"JPG"});
}

} // namespace selvinor
