#include "core/files.h"
#include "fixtures/recorded_programs.h"
#include "platform/office_programs.h"
#include "platform/session.h"
#include "platform/shell.h"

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

    void msOfficeDocumentsGoToTheProgramForTheirType()
    {
        RecordedPrograms desktop({"soffice", "xdg-open", "xdg-mime"});
        openNewInMsOffice(m_file);
        desktop.setOutput("xdg-mime", "libreoffice-writer.desktop");
        openNewInMsOffice(m_file);
        desktop.setOutput("xdg-mime", "another-editor.desktop");
        openNewInMsOffice(m_file);
        QTRY_COMPARE(desktop.starts("soffice"), (Starts{{"-n", m_file}, {"-n", m_file}}));
        QTRY_COMPARE(desktop.starts("xdg-open"), Starts{{m_file}});
        QCOMPARE(desktop.starts("xdg-mime").first(), (QStringList{"query", "default", "application/rtf"}));
    }

    void missingProgramsAreReported()
    {
        const RecordedPrograms desktop({}, RecordedPrograms::Others::Hidden);
        for (const auto open : {openFile, openMailTo, openInSuite, openNewInSuite, openNewInMsOffice})
            QVERIFY_THROWS_EXCEPTION(Failure, open(m_file));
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
