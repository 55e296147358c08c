/*
 * Exercises the code that meets Windows itself: opening documents through the shell, finding
 * office programs in the registry and on disk, matching patterns on several threads, and scanning.
 * Where a test needs registry entries, it writes them first, lets the program's functions look
 * them up, and has a destructor or scope guard take them away, even when a check fails halfway.
 * The office programs are small files in a temporary folder; the program that opens documents is
 * the command processor, whose copy of a document proves which verb was run.
 */
#include "core/files.h"
#include "platform/office_programs.h"
#include "platform/scanner.h"
#include "platform/shell.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <array>
#include <thread>

#include <windows.h>

using namespace selvinor;

namespace {

// While it lives, files *.selvinor-test have a program. A verb of it copies FILE to FILE.VERB.
class FileType
{
public:
    explicit FileType(const QStringList& verbs)
    {
        // "Default" is how QSettings spells the unnamed value of a key, here the one that links
        // the extension to its class.
        m_classes.setValue(".selvinor-test/Default", "SelvinorTest");
        for (const QString& verb : verbs) {
            m_classes.setValue("SelvinorTest/shell/" + verb + "/command/Default",
                               qEnvironmentVariable("ComSpec") + " /c copy \"%1\" \"%1." + verb + "\"");
        }
        // The shell reads the registry, not this object, so whatever is still unsaved has to go
        // out before a file is opened.
        m_classes.sync();
    }

    ~FileType()
    {
        m_classes.remove(".selvinor-test");
        m_classes.remove("SelvinorTest");
    }

private:
    QSettings m_classes{"HKEY_CLASSES_ROOT", QSettings::NativeFormat};
};

// Returns the path with backslashes, because the tests compare it as text with what suiteProgram()
// returns and store it in the registry.
QString makeFile(const QString& path)
{
    makeFolder(QFileInfo(path).path());
    replaceFile(path, "content");
    return QDir::toNativeSeparators(path);
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void documentReachesItsProgram_data()
    {
        QTest::addColumn<QStringList>("verbs");
        QTest::addColumn<bool>("asNew");
        QTest::addColumn<QString>("usedVerb");
        QTest::addColumn<bool>("kept");
        QTest::newRow("attachment") << QStringList{"new", "open"} << false << "open" << false;
        QTest::newRow("new document") << QStringList{"new", "open"} << true << "new" << false;
        // Here a new document is asked for, but the type knows just "open", so the copy FILE.open
        // is expected beside a file in the user's documents and not beside the original.
        QTest::newRow("program without the verb new") << QStringList{"open"} << true << "open" << true;
    }

    // A program that opens the file itself gets one in the user's documents, to keep.
    void documentReachesItsProgram()
    {
        QFETCH(QStringList, verbs);
        QFETCH(bool, asNew);
        QFETCH(QString, usedVerb);
        QFETCH(bool, kept);
        const FileType type(verbs);
        const QTemporaryDir folder;
        // The blanks and Cyrillic letters are part of the test: the path has to reach the command
        // line whole.
        const QString document = makeFile(folder.filePath("Мои документы/Договор 1.selvinor-test"));
        // The random part keeps the pattern title* from matching, and the guard below from
        // deleting, files that are not of this run.
        const QString title = "Договор " + QUuid::createUuid().toString(QUuid::Id128);
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                             "/Selvinor");
        const auto clearAway = qScopeGuard([&] {
            for (const QString& name : documents.entryList({title + '*'}, QDir::Files))
                QFile::remove(documents.filePath(name));
        });

        if (asNew)
            openNewInMsOffice(document, title);
        else
            openFile(document);

        // The copy made by the verb is the evidence. For a kept file exactly one has to lie in the
        // documents folder; otherwise none may lie there and one has to be next to the original.
        const auto opened = [&] {
            const qsizetype keptOnes = documents.entryList({title + "*." + usedVerb}, QDir::Files).size();
            return kept ? keptOnes == 1 : keptOnes == 0 && QFile::exists(document + '.' + usedVerb);
        };
        // The copying is done by another process, which may finish well after the call has
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(opened(), 60'000);
    }

    void fileThatCannotBeOpenedIsReported()
    {
        const QTemporaryDir folder;
        QVERIFY_THROWS_EXCEPTION(Failure, openFile(folder.filePath("missing.txt")));
        QString message;
        try {
            openFile(makeFile(folder.filePath("file.no-program")));
        } catch (const Failure& failure) {
            // If nothing is thrown the message stays empty, and the check of its ending fails.
            message = failure.message();
        }
        QVERIFY2(message.endsWith("не назначена подходящая программа."), qPrintable(message));
    }

    void officeProgramsAreFoundWhereTheyInstalledThemselves()
    {
        const QTemporaryDir disk;
        qputenv("ProgramFiles(x86)", QFile::encodeName(disk.filePath("x86")));
        // From here on this process alone sees an empty HKEY_CURRENT_USER.
        HKEY user = nullptr;
        QCOMPARE(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\SelvinorTest", &user), ERROR_SUCCESS);
        RegOverridePredefKey(HKEY_CURRENT_USER, user);
        // The order matters. Until the override is lifted, HKEY_CURRENT_USER means the test's own
        // key, and the deletion would look for Software\SelvinorTest inside it.
        const auto restore = qScopeGuard([user] {
            RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
            RegCloseKey(user);
            RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\SelvinorTest");
        });
        QVERIFY_THROWS_EXCEPTION(Failure, suiteProgram());

        const QString inProgramFiles = makeFile(disk.filePath("x86/OpenOffice 4/program/soffice.exe"));
        QCOMPARE(suiteProgram(), inProgramFiles);

        const QString registered = makeFile(disk.filePath("Мой офис/program/soffice.exe"));
        // The key names the folder of the program, not the program itself, hence path(). It takes
        // precedence over the suite in Program Files, which is still there.
        QSettings("HKEY_CURRENT_USER\\Software\\LibreOffice\\UNO\\InstallPath", QSettings::NativeFormat)
            .setValue("Default", QDir::toNativeSeparators(QFileInfo(registered).path()));
        QCOMPARE(suiteProgram(), registered);

        // A suite that was removed often leaves its key behind.
        QVERIFY(QFile::remove(registered));
        QCOMPARE(suiteProgram(), inProgramFiles);

        QVERIFY(!msOfficeIsInstalled());
        const QString excel = makeFile(disk.filePath("Office16/EXCEL.EXE"));
        QSettings(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\App Paths\EXCEL.EXE)",
                  QSettings::NativeFormat)
            .setValue("Default", excel);
        QVERIFY(msOfficeIsInstalled());
        QVERIFY(QFile::remove(excel));
        // The registry entry is still in place, so this shows that the entry counts only as long
        // as its file exists.
        QVERIFY(!msOfficeIsInstalled());
    }

    // What goes wrong depends on who gets a piece of freed memory next, hence the many threads.
    void threadsThatMatchedAPatternEndWithoutACrash()
    {
        const auto work = [] {
            for (int round = 0; round < 200; ++round)
                awaitInBackground([] { QVERIFY(QString("a.dbf").contains(QRegularExpression("db[cf]$"))); },
                                  noProgress);
        };
        // A jthread joins in its destructor, so the test does not end before all four threads have
        // done their 200 rounds, 800 matches together.
        std::array<std::jthread, 4> threads;
        for (std::jthread& thread : threads)
            thread = std::jthread(work);
    }

    void missingScannerIsReported()
    {
        QWidget window;
        Scanner scanner(&window);
        scanner.StartDevice();
        // Without a scanner the call returns 0 instead of throwing, and the reason has to be
        // fetched from errorString().
        QCOMPARE(scanner.SelectSource(), 0);
        QCOMPARE(scanner.errorString(), QString("Сканер не обнаружен!"));
    }
};

// A full QApplication is needed, since the scanner test creates a QWidget.
QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
