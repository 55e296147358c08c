#include "office/writer_output.h"

#include "core/files.h"
#include "data/data_folder.h"
#include "office/flat_odt.h"
#include "office/suite_lock.h"
#include "office/temporary_documents.h"
#include "platform/office_programs.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QUrl>

namespace selvinor {
namespace {

struct Format {
    const char* extension;
    const char* filter;
};

constexpr Format wordTemplate{"dot", "MS Word 97 Vorlage"};
constexpr Format flatOdt{"fodt", "OpenDocument Text Flat XML"};
constexpr Format word97{"doc", "MS Word 97"};

// With a profile of its own the suite works unseen, whether or not the user has it open.
void runSuite(const QStringList& arguments, const Progress& progress)
{
    constexpr int tickMs = 20;
    const QUrl profile = QUrl::fromLocalFile(QDir(privateFolder()).filePath("profile"));
    QProcess suite;
    startSuiteGroup(
        suite, QStringList{"-env:UserInstallation=" + profile.toString(QUrl::FullyEncoded), "--headless"} +
                   arguments);
    const auto stop = qScopeGuard([&] { endSuiteGroup(suite); });
    while (suite.state() != QProcess::NotRunning && !suite.waitForFinished(tickMs))
        progress(0, 0);
}

QByteArray convert(const QByteArray& content, const Format& from, const Format& to, const Progress& progress)
{
    const QFileInfo source(newTemporaryDocument(from.extension));
    const QString result = source.dir().filePath(source.completeBaseName() + '.' + to.extension);
    const auto clearAway = qScopeGuard([&] {
        QFile::remove(source.filePath());
        QFile::remove(result);
    });
    replaceFile(source.filePath(), content);
    runSuite({"--convert-to", QString("%1:%2").arg(to.extension, to.filter), "--outdir",
              QDir::toNativeSeparators(source.path()), QDir::toNativeSeparators(source.filePath())},
             progress);
    // The suite's exit code says nothing: only the file tells.
    if (QFileInfo(result).size() == 0)
        throw Failure(
            "Не удалось создать документ: офисная программа не справилась с ним или не смогла прочитать шаблон shvx0.dot.");
    return readFile(result);
}

// Starting the suite takes seconds, so the result is kept until the template changes.
QByteArray templateAsFlatOdt(const QString& path, const Progress& progress)
{
    static QByteArray lastTemplate;
    static QByteArray lastResult;
    const QByteArray content = readFile(path);
    if (lastResult.isEmpty() || content != lastTemplate) {
        lastResult = convert(content, wordTemplate, flatOdt, progress);
        lastTemplate = content;
    }
    return lastResult;
}

} // namespace

void openInWriter(const TextDocument& document, const QString& pth, const Progress& progress)
{
    const QString folder = pathIn(pth, templateFolder);
    const QByteArray blank = templateAsFlatOdt(pathIn(folder, writerTemplate), progress);
    const QByteArray content = convert(filledFlatOdt(blank, document, progress), flatOdt, word97, progress);

    const QString output = pathIn(folder, document.writerFile);
    // Asked for a file that it has open, the suite would only bring the earlier text to the front.
    if (isFreeForSuite(output)) {
        replaceFile(output, content);
        openInSuite(output);
    } else {
        const QString copy = newTemporaryDocument(word97.extension);
        replaceFile(copy, content);
        openNewInSuite(copy);
    }
}

} // namespace selvinor
