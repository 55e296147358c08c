#include "core/files.h"
#include "fixtures/failure_of.h"
#include "fixtures/office_suite.h"
#include "fixtures/pdf_text.h"
#include "office/temporary_documents.h"
#include "office/word_output.h"
#include "office/writer_output.h"

#include <QDir>
#include <QSysInfo>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace selvinor;

namespace {

const TextDocument awkward{"Заголовок <b>&amp;",
                           {"         1. Ёж - ", "", R"(ИНН:   </text:p>{\b0\par} 😀)", "а\r\nб\x13в\fг"}};

QStringList awkwardParagraphs(const QString& heading, const QString& line)
{
    return {heading + "|Заголовок <b>&amp;",
            heading + '|',
            line + "|         1. Ёж - ",
            line + '|',
            line + R"(|ИНН:   </text:p>{\b0\par} 😀)",
            line + "|а\nб в г",
            line + '|'};
}

// Another page size and typeface, a letterhead on the first page alone, and a text of its own.
constexpr auto letterhead = R"({\rtf1\ansi{\fonttbl{\f0 Times New Roman;}{\f1 Liberation Mono;}}
\paperw8391\paperh11906\sectd\titlepg{\headerf\pard Letterhead\par}\pard\plain\f1 Signature\par})";

// The processes that work on the program's own profile of the suite, from their command lines.
QStringList suiteProcesses()
{
    const QString profile = "-env:UserInstallation=" + QUrl::fromLocalFile(privateFolder()).toString();
    QStringList found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile commandLine(QString("/proc/%1/cmdline").arg(entry));
        if (entry.toInt() > 0 && commandLine.open(QIODevice::ReadOnly)) {
            if (const QString line = QString::fromLocal8Bit(commandLine.readAll()).replace(QChar(0), ' ');
                line.contains(profile))
                found += line;
        }
    }
    return found;
}

} // namespace

class WordProcessorTest : public QObject
{
    Q_OBJECT

    OfficeSuite m_suite;
    std::optional<QTemporaryDir> m_data;
    qsizetype m_earlierOpenings = 0;

    QString shabl(const QString& name) const { return m_data->filePath("shabl/" + name); }
    QList<QStringList> openings() const { return m_suite.openings().mid(m_earlierOpenings); }
    void write(const TextDocument& document) { openInWriter(document, m_data->path()); }

private slots:
    void init()
    {
        m_data.emplace(QDir::temp().filePath("папка данных #XXXXXX"));
        makeFolder(shabl(""));
        replaceFile(shabl("shvx0.dot"), readFile(":/templates/shvx0.dot"));
        replaceFile(shabl("dokkont.doc"), "earlier");
        m_earlierOpenings = m_suite.openings().size();
    }

    void wordGetsANewBoldDocument()
    {
        openInWord(awkward);
        QTRY_COMPARE(openings().size(), 1);
        QCOMPARE(openings()[0][0], "-n");
        // The suite takes "Cyr" for the name of an alphabet and drops it.
        QVERIFY(readFile(openings()[0][1]).contains("Times New Roman Cyr;"));
        const QString format = "14pt bold Times New Roman";
        QCOMPARE(m_suite.paragraphsOf(openings()[0][1]), awkwardParagraphs(format, format));
    }

    void writerReplacesAndOpensAWord97File()
    {
        write(awkward);
        QTRY_COMPARE(openings(), QList<QStringList>{{shabl("dokkont.doc")}});
        QVERIFY(readFile(shabl("dokkont.doc")).startsWith("\xD0\xCF\x11\xE0"));
        QCOMPARE(m_suite.paragraphsOf(shabl("dokkont.doc")),
                 awkwardParagraphs("16pt normal Times New Roman", "12pt normal Times New Roman"));
        QCOMPARE(readFile(shabl("shvx0.dot")), readFile(":/templates/shvx0.dot"));
    }

    // The suite's lock: the name in its user data, the logon name, the computer, the time and the profile.
    void outputThatIsStillOpenIsLeftAlone_data()
    {
        const QString user = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
        const QString here = QSysInfo::machineHostName();
        const QString profile = ",29.12.2026 18:30,file:///home/a/.config/libreoffice/4;";
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("held");
        QTest::newRow("unreadable") << "" << false << true;
        QTest::newRow("another computer's")
            << "Иван," + user + ",другой-компьютер" + profile << false << true;
        QTest::newRow("another user's") << "," + user + "2," + here + profile << false << true;
        QTest::newRow("in use") << "," + user + ',' + here + profile << true << true;
        QTest::newRow("left by a suite that crashed")
            << R"(Иванов\, Иван,)" + user + ',' + here + profile << false << false;
        QTest::newRow("with the domain")
            << "," + user + ',' + here.toUpper() + ".example.org" + profile << false << false;
    }

    void outputThatIsStillOpenIsLeftAlone()
    {
        QFETCH(QString, lock);
        QFETCH(bool, inUse);
        QFETCH(bool, held);
        replaceFile(shabl("dogkont.doc"), "earlier");
        replaceFile(shabl(".~lock.dogkont.doc#"), lock.toUtf8());
        QFile suiteHolds(shabl("dogkont.doc"));
        if (inUse)
            QVERIFY(suiteHolds.open(QIODevice::ReadOnly));

        write({"Новый", {"текст"}, false, "dogkont.doc"});
        QTRY_COMPARE(openings().size(), 1);
        if (held) {
            QCOMPARE(openings()[0][0], "-n");
            QCOMPARE(m_suite.paragraphsOf(openings()[0][1]).last(), "12pt normal Times New Roman|текст");
            QCOMPARE(readFile(shabl("dogkont.doc")), "earlier");
            QVERIFY(QFileInfo::exists(shabl(".~lock.dogkont.doc#")));
        } else {
            QCOMPARE(openings(), QList<QStringList>{{shabl("dogkont.doc")}});
            QCOMPARE(m_suite.paragraphsOf(shabl("dogkont.doc")).last(), "12pt normal Times New Roman|текст");
            QVERIFY(!QFileInfo::exists(shabl(".~lock.dogkont.doc#")));
        }
    }

    void changedTemplateShowsInTheOutput()
    {
        replaceFile(shabl("new.rtf"), letterhead);
        replaceFile(shabl("shvx0.dot"), m_suite.converted(shabl("new.rtf"), "dot:MS Word 97 Vorlage"));
        write({"Заголовок", {"текст"}});
        QTRY_COMPARE(openings().size(), 1);

        QCOMPARE(m_suite.paragraphsOf(shabl("dokkont.doc")).at(2), "12pt normal Liberation Mono|текст");
        const QByteArray pdf = m_suite.converted(shabl("dokkont.doc"), "pdf");
        QVERIFY(pdf.contains("/MediaBox[0 0 419."));
        replaceFile(shabl("output.pdf"), pdf);
        QCOMPARE(pdfPages(shabl("output.pdf")), {"Letterhead Заголовок текст Signature"});
    }

    void failureIsToldAndOpensNothing()
    {
        {
            const RecordedPrograms none({}, RecordedPrograms::Others::Hidden);
            QVERIFY(failureOf([&] { write(awkward); }).contains("не установлен"));
            QVERIFY(failureOf([&] { openInWord(awkward); }).contains("не установлен"));
        }
        const auto cancel = [](qint64, qint64 total) {
            if (total == 0)
                throw Cancelled();
        };
        QVERIFY_THROWS_EXCEPTION(Cancelled, openInWriter(awkward, m_data->path(), cancel));
        // One left running would swallow the next document.
        QCOMPARE(suiteProcesses(), {});

        makeFolder(shabl("dogkont.doc"));
        const QString unwritable = failureOf([&] { write({.writerFile = "dogkont.doc"}); });
        QVERIFY2(unwritable.contains("Не удалось записать файл"), qPrintable(unwritable));

        replaceFile(shabl("shvx0.dot"), readFile(":/templates/shvx0.dot").left(600));
        QVERIFY(failureOf([&] { write(awkward); }).contains("шаблон shvx0.dot"));

        QFile::remove(shabl("shvx0.dot"));
        QVERIFY(failureOf([&] { write(awkward); }).contains("shvx0.dot: файл не найден"));

        QVERIFY(openings().isEmpty());
        QCOMPARE(readFile(shabl("dokkont.doc")), "earlier");
    }
};

QTEST_GUILESS_MAIN(WordProcessorTest)
#include "word_processor_test.moc"
