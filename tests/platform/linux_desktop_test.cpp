#include "core/files.h"
#include "fixtures/failure_of.h"
#include "fixtures/recorded_programs.h"
#include "platform/office_programs.h"
#include "platform/session.h"
#include "platform/shell.h"

#include <QDateTime>
#include <QTest>

#include <csignal>

using namespace selvinor;
using Starts = QList<QStringList>;

class LinuxDesktopTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_file = m_folder.filePath("-n счёт; $(id) 'a'.rtf");

private slots:
    void initTestCase() { replaceFile(m_file, "{\\rtf1}"); }

    void filesAndFoldersGoToTheDesktopAsOneAbsolutePath()
    {
        const RecordedPrograms desktop({"xdg-open"});
        QVERIFY(QDir::setCurrent(m_folder.path()));
        openFile(QFileInfo(m_file).fileName());
        QTRY_COMPARE(desktop.starts("xdg-open"), Starts{{m_file}});
        openFileManager();
        QTRY_COMPARE(desktop.starts("xdg-open").last(), QStringList{QDir::homePath()});
        QVERIFY_THROWS_EXCEPTION(Failure, openFile(m_folder.filePath("missing.pdf")));
    }

    void anAddressCannotAddToTheMailLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain") << " i.ivanov@example.org "
                               << "mailto:i.ivanov@example.org";
        QTest::newRow("empty") << ""
                               << "mailto:";
        QTest::newRow("attachment") << "a@b?attach=/x&cc=c@d"
                                    << "mailto:a@b%3Fattach%3D%2Fx%26cc%3Dc@d";
        QTest::newRow("recipients") << "a@b,c@d;e@f"
                                    << "mailto:a@b%2Cc@d%3Be@f";
        QTest::newRow("arguments") << "я\" -x\n%0A"
                                   << "mailto:%D1%8F%22%20-x%0A%250A";
    }

    void anAddressCannotAddToTheMailLink()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        const RecordedPrograms desktop({"xdg-open"});
        openMailTo(address);
        QTRY_COMPARE(desktop.starts("xdg-open"), Starts{{link}});
    }

    void theSuiteIsFoundUnderItsOtherName()
    {
        const RecordedPrograms desktop({"libreoffice"}, RecordedPrograms::Others::Hidden);
        openInSuite(m_file);
        QTRY_COMPARE(desktop.starts("libreoffice"), Starts{{m_file}});
    }

    // The suite makes an untitled copy, and the file may go with the other private ones. Any other program
    // works in the file it is given, so that one is the user's to keep.
    void msOfficeDocumentsGoToTheProgramForTheirType()
    {
        const QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        RecordedPrograms desktop({"soffice", "xdg-open", "xdg-mime"});
        const QString sheet = m_folder.filePath("private.xlsx");
        const QString title = R"(Контрагент - Юридическое лицо - ООО "Рога/Копыта")";
        replaceFile(sheet, "first");
        openNewInMsOffice(sheet, title);
        desktop.setOutput("xdg-mime", "libreoffice-calc.desktop");
        openNewInMsOffice(sheet, title);
        QTRY_COMPARE(desktop.starts("soffice"), (Starts{{"-n", sheet}, {"-n", sheet}}));
        QCOMPARE(desktop.starts("xdg-mime").first(),
                 (QStringList{"query", "default",
                              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}));
        QVERIFY(!QFileInfo::exists(home.filePath("Documents")));

        // The names hold the minute: start well before the next one.
        QTRY_VERIFY(QTime::currentTime().second() < 55);
        const QString kept =
            home.filePath("Documents/Selvinor/Контрагент - Юридическое лицо - ООО Рога Копыта " +
                          QDateTime::currentDateTime().toString("yyyy-MM-dd HH-mm"));
        makeFolder(home.filePath("Documents/Selvinor"));
        replaceFile(kept + ".xlsx", "saved by the user");
        desktop.setOutput("xdg-mime", "another-editor.desktop");
        openNewInMsOffice(sheet, title);
        replaceFile(sheet, "second");
        openNewInMsOffice(sheet, title);
        QTRY_COMPARE(desktop.starts("xdg-open"), (Starts{{kept + " (2).xlsx"}, {kept + " (3).xlsx"}}));
        QCOMPARE(readFile(kept + ".xlsx"), "saved by the user");
        QCOMPARE(readFile(kept + " (2).xlsx"), "first");
        QCOMPARE(readFile(kept + " (3).xlsx"), "second");
        QCOMPARE(QDir(home.filePath("Documents/Selvinor")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void fileInPlaceOfTheDocumentsFolderIsToldAsSuch()
    {
        const QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        RecordedPrograms desktop({"xdg-open", "xdg-mime"}, RecordedPrograms::Others::Hidden);
        desktop.setOutput("xdg-mime", "another-editor.desktop");
        const QString sheet = m_folder.filePath("private.xlsx");
        replaceFile(sheet, "first");
        const QString folder = home.filePath("Documents/Selvinor");
        makeFolder(home.filePath("Documents"));
        replaceFile(folder, "not a folder");
        QCOMPARE(failureOf([&] { openNewInMsOffice(sheet, "Журнал"); }),
                 "Не удалось создать папку " + folder + ": на месте папки находится файл " + folder +
                     ". Переименуйте или удалите этот файл либо укажите другую папку.");
        QCOMPARE(readFile(folder), "not a folder");
        QCOMPARE(desktop.starts("xdg-open"), Starts{});
    }

    void missingProgramsAreReported()
    {
        const RecordedPrograms desktop({}, RecordedPrograms::Others::Hidden);
        for (const auto open : {openFile, openMailTo, openInSuite, openNewInSuite})
            QVERIFY_THROWS_EXCEPTION(Failure, open(m_file));
        QVERIFY_THROWS_EXCEPTION(Failure, openNewInMsOffice(m_file, "Список контрагентов"));
    }

    void signalsEndTheSessionOfEachContextInTurn()
    {
        const auto usualHandler = std::signal(SIGTERM, SIG_DFL);
        int ends = 0;
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            ends = 0;
            QObject context;
            onSessionEnd(&context, [&] { ++ends; });
            std::raise(number);
            QCOMPARE(ends, 0);
            QTRY_COMPARE(ends, 1);
        }
        // With nobody left to listen, the program can be ended again in the usual way.
        QVERIFY(std::signal(SIGTERM, usualHandler) == SIG_DFL);
    }
};

QTEST_MAIN(LinuxDesktopTest)
#include "linux_desktop_test.moc"
