#include "platform/office_programs.h"

#include "platform/kept_documents.h"
#include "platform/programs.h"
#include "platform/windows/shell_verbs.h"

#include <QDir>
#include <QProcess>

#include <array>

#include <windows.h>

namespace selvinor {
namespace {

// In the order of preference. Each is also the start of the name of the suite's folder in Program Files.
constexpr std::array suiteNames{"LibreOffice", "OpenOffice", "OpenOffice.org"};

// The key's unnamed value, or nothing. QSettings would create the key that it is asked to read.
QString registryText(HKEY root, const QString& key, DWORD view)
{
    std::array<wchar_t, 4 * MAX_PATH> text{};
    DWORD size = sizeof(text);
    const LSTATUS status = RegGetValueW(root, key.toStdWString().c_str(), nullptr, RRF_RT_REG_SZ | view,
                                        nullptr, text.data(), &size);
    return status == ERROR_SUCCESS ? QString::fromWCharArray(text.data()) : QString();
}

// Where the suite's programs may lie. A 32-bit suite has a registry and a Program Files of its own.
QStringList programFolders(const QString& suite)
{
    QStringList folders;
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const DWORD view : {RRF_SUBKEY_WOW6464KEY, RRF_SUBKEY_WOW6432KEY})
            folders << registryText(root, QString(R"(Software\%1\UNO\InstallPath)").arg(suite), view);
    }
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)"}) {
        const QDir programFiles(qEnvironmentVariable(variable));
        for (const QString& name :
             programFiles.entryList({suite + '*'}, QDir::Dirs, QDir::Name | QDir::Reversed))
            folders << programFiles.filePath(name + "/program");
    }
    return folders;
}

} // namespace

void startSuiteGroup(QProcess& suite, const QStringList& arguments)
{
    suite.start(suiteProgram(), arguments);
}

void endSuiteGroup(QProcess& suite)
{
    // Asked rather than killed, so that the suite's launcher takes the suite with it.
    constexpr int patienceMs = 2000;
    suite.terminate();
    suite.waitForFinished(patienceMs);
}

QString findSuite()
{
    for (const char* suite : suiteNames) {
        for (const QString& folder : programFolders(suite)) {
            const QFileInfo program(QDir(folder), "soffice.exe");
            if (QDir::isAbsolutePath(folder) && program.isFile())
                return QDir::toNativeSeparators(program.filePath());
        }
    }
    return {};
}

void openNewInMsOffice(const QString& path, const QString& title)
{
    // Without the verb "new" the program opens the file itself, and the user's work is saved into it.
    if (!tryShellVerb(fileArgument(path), L"new"))
        runShellVerb(fileArgument(keptDocument(path, title)), {L"open"});
}

bool msOfficeIsInstalled()
{
    // Setup registers the programs where the shell looks for them by name, for the whole machine or the user.
    for (const char* program : {"WINWORD.EXE", "EXCEL.EXE"}) {
        const QString key = QString(R"(Software\Microsoft\Windows\CurrentVersion\App Paths\%1)").arg(program);
        for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            for (const DWORD view : {RRF_SUBKEY_WOW6464KEY, RRF_SUBKEY_WOW6432KEY}) {
                const QString executable = registryText(root, key, view).remove('"');
                if (QDir::isAbsolutePath(executable) && QFileInfo(executable).isFile())
                    return true;
            }
        }
    }
    return false;
}

} // namespace selvinor
