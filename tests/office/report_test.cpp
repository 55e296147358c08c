#include "core/failure.h"
#include "fixtures/pdf_text.h"
#include "office/report_printing.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace selvinor;

namespace {

Report numberedList(int count)
{
    ReportTable table{"Раздел", {{"Номер", 1}, {"Название", 3}}};
    for (int number = 1; number <= count; ++number)
        table.rows.push_back({{QString("№%1.").arg(number), "ООО Ромашка"}});
    return {.name = "list", .title = "Список", .subject = "Проба", .tables = {table}, .date = {2031, 3, 5}};
}

} // namespace

class ReportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_file = m_folder.filePath("report.pdf");

    QStringList printed(const Report& report, const std::function<void(QPrinter&)>& choose = {},
                        const Progress& progress = noProgress)
    {
        const ReportPages pages(report);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(m_file);
        prepareFor(pages, printer);
        if (choose)
            choose(printer);
        printPages(pages, printer, progress);
        return pdfPages(m_file);
    }

private slots:
    void everyPageHasItsHeadAndNumberAndNoRowIsLost()
    {
        const QStringList pages = printed(numberedList(120));
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].startsWith(
            "Список Проба Дата печати: 05.03.2031 Раздел Номер Название №1. ООО Ромашка"));
        QVERIFY(pages[0].endsWith("стр. 1 из 3"));
        QVERIFY(pages[2].startsWith("Раздел Номер Название №"));
        QVERIFY(pages[2].endsWith("№120. ООО Ромашка Список, 05.03.2031 стр. 3 из 3"));
        for (int number = 1; number <= 120; ++number)
            QCOMPARE(pages.join(' ').count(QString("№%1.").arg(number)), 1);

        QCOMPARE(
            printed(numberedList(0)),
            {"Список Проба Дата печати: 05.03.2031 Раздел Номер Название Список, 05.03.2031 стр. 1 из 1"});
    }

    void storedTextComesOutWholeAndPlain()
    {
        Report report = numberedList(3);
        auto& rows = report.tables[0].rows;
        rows[0].cells[1] = "<b>R&D</b> &amp;\r\n%1\tконец";
        rows[1].cells[1] = QString(254, u'Щ');
        rows[2].cells[1] = QString("строка\n").repeated(150);

        const QStringList pages = printed(report);
        QVERIFY(pages[0].contains("<b>R&D</b> &amp; %1 конец"));
        QCOMPARE(pages.join(' ').count(u'Щ'), 254);
        QCOMPARE(pages.join(' ').count("строка"), 150);
    }

    void chosenPagesComeOutInTheChosenOrder()
    {
        const QStringList pages = printed(numberedList(120), [](QPrinter& printer) {
            printer.setFromTo(2, 9);
            printer.setPageOrder(QPrinter::LastPageFirst);
        });
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].endsWith("стр. 3 из 3"));
        QVERIFY(pages[1].endsWith("стр. 2 из 3"));
        QVERIFY_THROWS_EXCEPTION(Failure, printed(numberedList(1), [](QPrinter& p) { p.setFromTo(2, 9); }));
    }

    void cancelledPrintLeavesNoFile()
    {
        const auto cancelOnSecondPage = [](qint64 done, qint64) {
            if (done == 1)
                throw Cancelled();
        };
        QVERIFY_THROWS_EXCEPTION(Cancelled, printed(numberedList(120), {}, cancelOnSecondPage));
        QVERIFY(!QFile::exists(m_file));
    }

    void unwritableFileIsReported()
    {
        QStringList paths{m_folder.filePath("missing/report.pdf")};
#ifdef Q_OS_LINUX
        // A link, so that nothing can befall the device itself.
        paths << m_folder.filePath("full.pdf");
        QVERIFY(QFile::link("/dev/full", paths.last()));
#endif
        for (const QString& path : paths) {
            const auto choose = [&](QPrinter& printer) { printer.setOutputFileName(path); };
            QVERIFY_THROWS_EXCEPTION(Failure, printed(numberedList(1), choose));
        }
    }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
