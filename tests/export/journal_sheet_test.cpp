/*
 * Writes journal workbooks for each kind of counterparty in both office layouts, reads them back
 * and compares their texts, looks and sizes. Most tests store records, pass their numbers through
 * one helper that writes and rereads the sheet, and compare the rows as strings with bars between
 * the cells. On Linux the office suite also converts the files, which shows how a real reader
 * takes their escapes and row heights. The last test makes writing fail and checks the message and
 * that no file is left. The database is shared by all tests, so each names its own records.
 */
#include "core/files.h"
#include "data/data_folder.h"
#include "export/journal_sheet.h"
#include "export/sheet_reader.h"
#include "fixtures/failure_of.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include "fixtures/office_suite.h"
#include "fixtures/pdf_text.h"

#include <QTemporaryFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace selvinor;

namespace {

const auto& t = prdspka;

// The sheet expected of one kind when every column is ticked. The Excel headers aren't spelled out
// but made from the Calc ones by replacing the first text of each pair in `excelWording` with the
// second.
struct WholeSheet {
    Kind kind;
    QString name;
    QString calcTitle;
    QString calcHeaders;
    QString values;
    std::vector<std::pair<QString, QString>> excelWording;
};

const WholeSheet wholeSheets[] = {
    {Kind::Legal,
     "Юридические лица",
     "Журнал контрагентов",
     "Краткое Наименование КА|ОГРН|ИНН|КПП|Полное наименование КА|Орг.-правовая форма ЮЛ|"
     "Юридический адрес|Почтовый адрес|Наименование банка|Расчетный счет|Корр. счет|"
     "Где корр.сч.|БИК|ОКПО|ОКВЭД|ОКОНХ|№ в ЕГРЮЛ|Серия и № свидетельства|Дата свидетельства|"
     "Телефон|Факс|Должность Руководителя|ФИО Руководителя|Действующий на основании|"
     "ФИО главбуха|Номер доверенности|Дата доверенности|Доверенность действительна по дату|"
     "Дата внесения в базу",
     "namek|ogrn|inn|kpp|naim|opful|ua|mesto|bank|rs|ks|dopgde|bik|okpo|okved|okonh|dopp1|"
     "dopp2 dopp3|dopp4|tel|fax|dlruk|fioruk|chegg|fiobux|nomdov|02.02.2020|03.02.2020|"
     "01.02.2020",
     {{"Полное наименование", "Полное Наименование"}, {"ФИО главбуха", "ФИО Главбуха"}}},
    {Kind::Person,
     "Физические лица",
     "Журнал контрагентов-Физические лица",
     "ФИО|ИНН|Серия паспорта|Номер паспорта|Дата выдачи|Кем выдан|Срок действия|Индекс|Город|"
     "Улица|Дом|Корпус|Квартира|Контактный телефон|Мобильный телефон|Дата внесения в базу|"
     "Наименование банка|БИК|Корр. счет|Где корр. счет|Рас. счет|Лицевой счет",
     "namek|inn|rs|ks|04.02.2020|mesto|05.02.2020|bik|bank|fioruk|fiobux|okpo|okonh|tel|fax|"
     "01.02.2020|nambank|bikbank|ksbank|gdeksb|rsbank|lic",
     {{"Номер паспорта", "№ паспорта"}}},
    {Kind::Entrepreneur,
     "Индивидуальные предприниматели",
     "Журнал контрагентов-Индивидуальные предприниматели",
     "ФИО|ИНН|Серия паспорта|Номер паспорта|Дата выдачи|Кем выдан|Срок действия|Индекс|Город|"
     "Улица|Дом|Корпус|Квартира|Контактный телефон|Мобильный телефон|"
     "№ разрешения на предпр. деят.|Дата разрешения на предпр. деят.|"
     "Разрешение действительно до|Орган, выдавший разрешение|Дата св-ва о пост. на учет в ГНИ|"
     "Дата внесения в базу|Наименование банка|БИК|Корр. счет|Где корр. счет|Рас. счет|ОКПО|"
     "ОКВЭД|ОКОНХ|ОГРН",
     "namek|inn|rs|ks|04.02.2020|mesto|05.02.2020|bik|bank|fioruk|fiobux|okpo|okonh|tel|fax|"
     "okved|07.02.2020|08.02.2020|ua|06.02.2020|01.02.2020|nambank|bikbank|ksbank|gdeksb|"
     "rsbank|okpopb|okvedpb|okonhpb|ogrnpb",
     {{"Номер паспорта", "№ паспорта"}}},
};

// Each text field holds its own name between blanks, and each date another day.
FieldValues tellingValues()
{
    // A value put into the wrong column thus shows at once which field it came from. The blanks
    // around it must be gone in the sheet.
    FieldValues values;
    for (const Field* field : t.fields) {
        if (field->type == FieldType::Text)
            values.emplace_back(field, "  " + field->name + ' ');
    }
    // The days follow the order of this list: `datt` gets 1 February, `datdov` the 2nd, and so on
    // to `dv2` with the 8th. The expected rows rely on it, so a date added in the middle would
    // shift those after it.
    int day = 0;
    for (const Field* field : {&t.datt, &t.datdov, &t.datpodov, &t.dvid, &t.srokd, &t.dsved, &t.dv1, &t.dv2})
        values.emplace_back(field, QDate(2020, 2, ++day));
    return values;
}

#ifdef Q_OS_LINUX
// What reaches the standard error while `work` runs.
QByteArray printedBy(const std::function<void()>& work)
{
    // Text still waiting in the buffer belongs to the time before `work` and must not land in the
    // file.
    std::fflush(stderr);
    QTemporaryFile printed;
    if (!printed.open())
        throw Failure("no file for the standard error");
    // This copy is the only way back to the real standard error once its descriptor points to the
    // file.
    const int standardError = dup(STDERR_FILENO);
    dup2(printed.handle(), STDERR_FILENO);
    // Puts the standard error back even when `work` throws. The flush comes first, so that
    // buffered text doesn't turn up in the restored output.
    const auto restoring = qScopeGuard([&] {
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);
    });
    work();
    // The two share one place in the file, which is now at its end.
    printed.seek(0);
    return printed.readAll();
}
#endif

// Ticks more numbers than any kind has columns: the expected sheets have 29, 22 and 30. Numbers
// that a kind doesn't use are passed over.
std::set<int> everyColumn()
{
    std::set<int> numbers;
    for (int number = 1; number <= 31; ++number)
        numbers.insert(number);
    return numbers;
}

} // namespace

class JournalSheetTest : public QObject
{
    Q_OBJECT

    // No code page of Windows has all these letters.
    QTemporaryDir m_folder{QDir::temp().filePath("Пётр Müller XXXXXX")};
    std::unique_ptr<Database> m_database = openDatabase(findDataFolder(m_folder.path()));
    const QString m_path = m_folder.filePath("журнал 1.xlsx");

    RecNo add(const FieldValues& values) { return m_database->append(prdspka, values).number(); }

    QJsonObject exported(Kind kind, Office office, const std::set<int>& ticked,
                         const std::vector<RecNo>& records)
    {
        // Each call writes to the same path, so a test must be done with one workbook before it
        // asks for the next.
        writeJournalSheet(m_path, {exportKind(kind), office, ticked, records}, *m_database);
        return readSheet(m_path);
    }

private slots:
    // A file left by one test could otherwise pass for the result of another, above all where a
    // test expects no file.
    void cleanup() { QFile::remove(m_path); }

    void everyColumnOfEveryKindInBothLayouts()
    {
        // One record serves all three kinds, as they show the same fields under different headers:
        // `rs` is the account of a legal entity but the passport series of a person.
        const RecNo record = add(tellingValues());
        for (const WholeSheet& expected : wholeSheets) {
            const QJsonObject calc = exported(expected.kind, Office::OpenOffice, everyColumn(), {record});
            QCOMPARE(rowsOf(calc),
                     QStringList({expected.calcTitle, "", expected.calcHeaders, expected.values}));

            QString headers = expected.calcHeaders;
            for (const auto& [inCalc, inExcel] : expected.excelWording)
                headers.replace(inCalc, inExcel);
            const QJsonObject excel = exported(expected.kind, Office::Microsoft, everyColumn(), {record});
            QCOMPARE(excel["sheets"].toString(), expected.name);
            // Excel's title stands in the second column, hence the bar before it, and the headers
            // come in the fifth row instead of the third.
            QCOMPARE(rowsOf(excel), QStringList({"", "|Журнал контрагентов - " + expected.name, "", "",
                                                 headers, expected.values}));
        }
    }

    void tickedColumnsArePackedInTheKindsOrder()
    {
        const RecNo record =
            add({{t.inn, "77"}, {t.dopp3, "15"}, {t.nomdov, "Д-1"}, {t.datt, QDate(2020, 2, 1)}});
        // A tick's number isn't always its place in the sheet: 26 and 27 are neighbours here,
        // though two columns lie between them in the full legal sheet. Numbers 28 and 31 for legal
        // entities and 23 for persons add nothing. The cell " 15" joins an empty `dopp2` and
        // `dopp3` with a blank, and a missing date leaves its dots. With no ticks only the title
        // is written.
        const std::tuple<Kind, std::set<int>, QStringList> cases[] = {
            {Kind::Legal, {26, 27}, {"", "Номер доверенности|Дата внесения в базу", "Д-1|01.02.2020"}},
            {Kind::Legal, {18, 28, 31}, {"", "Серия и № свидетельства", " 15"}},
            {Kind::Person, {2, 5, 10, 23}, {"", "ИНН|Дата выдачи|Улица", "77|  .  .    "}},
            {Kind::Entrepreneur, {2, 21}, {"", "ИНН|Дата внесения в базу", "77|01.02.2020"}},
            {Kind::Person, {}, {}},
        };
        for (const auto& [kind, ticked, belowTitle] : cases) {
            const QStringList rows = rowsOf(exported(kind, Office::OpenOffice, ticked, {record}));
            QVERIFY(rows.value(0).startsWith("Журнал"));
            QCOMPARE(rows.mid(1), belowTitle);
        }
    }

    void calcLayout()
    {
        const QJsonObject sheet =
            exported(Kind::Person, Office::OpenOffice, {1, 2}, {add({{t.namek, QString(40, '0')}})});
        const QJsonObject looks = sheet["looks"].toObject();
        QCOMPARE(sheet["merged"].toString(), "A1:F1");
        QCOMPARE(looks["A1"].toString(), "11pt bold center center");
        QCOMPARE(looks["B3"].toString(), "9pt bold center center wrap hair");
        QCOMPARE(looks["B4"].toString(), "9pt center center wrap hair");
        // V is the 22nd column and the last that a person's sheet can have. The cell style reaches
        // that far even with two columns ticked, but the hair borders stop at the ticked ones.
        QCOMPARE(looks["V4"].toString(), "9pt center center wrap");
        QVERIFY(!looks.contains("W4") && !looks.contains("A2"));
        // The name of 40 characters sets the first width, and the column without values gets 6.
        QCOMPARE(sheet["widths"].toArray(), QJsonArray({42, 6}));
    }

    void excelLayout()
    {
        const QJsonObject sheet =
            exported(Kind::Person, Office::Microsoft, {1, 2}, {add({{t.namek, "Иванов"}})});
        const QString header = "9pt bold center top wrap thin", cell = "8pt center top wrap thin @";
        // Unlike in the Calc layout, cells outside the two ticked columns get no look here. The
        // "@" marks the values' cells as text.
        QCOMPARE(
            sheet["looks"].toObject(),
            QJsonObject({{"B2", "14pt bold"}, {"A5", header}, {"B5", header}, {"A6", cell}, {"B6", cell}}));
        QCOMPARE(sheet["orientation"].toString(), "landscape");
        // The last value switches off the page set-up, and then the file has no orientation at
        // all.
        writeJournalSheet(m_path, {exportKind(Kind::Person), Office::Microsoft, {1, 2}, {}, false},
                          *m_database);
        QCOMPARE(readSheet(m_path).value("orientation"), QJsonValue());
        QCOMPARE(sheet["selected"].toString(), "B6");
        QCOMPARE(sheet["widths"].toArray(), QJsonArray::fromVariantList(QVariantList(55, 15)));
        // The headers are written even when there are no records.
        QCOMPARE(rowsOf(exported(Kind::Person, Office::Microsoft, {1, 2}, {})).mid(4),
                 QStringList("ФИО|ИНН"));
    }

    void rowsAreTallEnoughForWrappedTexts()
    {
        std::vector<RecNo> records;
        for (const char* name :
             {"Заря", "Северная торговая строительная компания", "Заря\nВосход", "40702810900000000001"})
            records.push_back(add({{t.namek, name}}));
        // Records begin in row 6. Заря fits on one line and needs no height of its own, so row 6
        // is missing here. The name with a line break gets 21 points, and so does the number of 20
        // digits, which must wrap without a blank to break at. The long company name gets 31.
        QCOMPARE(exported(Kind::Legal, Office::Microsoft, {1}, records)["heights"].toObject(),
                 QJsonObject({{"2", 18}, {"5", 23}, {"7", 31}, {"8", 21}, {"9", 21}}));
    }

    void everyValueStaysText()
    {
        // Leading zeros, long account numbers and texts that look like formulas would change if
        // they were stored as numbers or formulas. The last one holds characters that XML
        // reserves.
        const QStringList texts{"0077",      "40702810900000000001", "=1+1", "+7 495", "-5", "@SUM(A1)",
                                "<r>&\"</r>"};
        std::vector<RecNo> records;
        for (const QString& text : texts)
            records.push_back(add({{t.namek, text}}));
        for (const Office office : {Office::OpenOffice, Office::Microsoft}) {
            const QJsonObject sheet = exported(Kind::Legal, office, {1}, records);
            QCOMPARE(rowsOf(sheet).last(texts.size()), texts);
            QVERIFY(sheet["onlyTexts"].toBool());
        }
    }

#ifdef Q_OS_LINUX
    // What a blank, a byte of nothing or an escape-like run looks like when the office suite reads the file.
    void theSuiteShowsEveryValueAsThePrintedOutputsDo()
    {
        // In a workbook, `_x` with four hexadecimal digits and an underscore stands for a
        // character, so an unescaped `_x0041_` would be shown as "A". The texts must come back as
        // typed, also where two such runs share an underscore or the digits are too few. Control
        // characters, which XML can't hold, come out as blanks.
        const std::pair<QString, QString> cases[] = {
            {QString("до") + QChar(0) + "после", "до после"},
            {"а\x01б\tв", "а б в"},
            {"_x0041_", "_x0041_"},
            {"перенос_x000D_строки", "перенос_x000D_строки"},
            {"_x005F_x0041_", "_x005F_x0041_"},
            {"_x0041_x0042_", "_x0041_x0042_"},
            {"_x004a_ _x12_", "_x004a_ _x12_"},
        };
        std::vector<RecNo> records;
        QStringList shown;
        for (const auto& [stored, expected] : cases) {
            records.push_back(add({{t.namek, stored}}));
            shown << expected;
        }
        const OfficeSuite suite;
        for (const Office office : {Office::OpenOffice, Office::Microsoft}) {
            writeJournalSheet(m_path, {exportKind(Kind::Legal), office, {1}, records}, *m_database);
            // The empty cells right of the table come as trailing commas.
            const QString csv =
                QString::fromUtf8(suite.converted(m_path, "csv:Text - txt - csv (StarCalc):44,34,76"));
            // Titles and headers come before the records, so only the last lines are compared, one
            // for each stored value.
            QCOMPARE(csv.split('\n', Qt::SkipEmptyParts)
                         .last(shown.size())
                         .replaceInStrings(QRegularExpression(",+$"), ""),
                     shown);
        }
    }

    // However narrow the column, a long name's lines reach nearly to the end of its row, and no further.
    void aLongNameFillsItsRowInBothLayouts()
    {
        QString name;
        while (name.size() < 540)
            name += "Общество с ограниченной ответственностью «Северная торговая строительная компания» по "
                    "производству и сбыту продукции промышленного назначения ";
        const std::vector records{add({{t.namek, name.left(540)}}), add({{t.namek, "Следующий"}})};
        const OfficeSuite suite;
        const QString pdf = m_folder.filePath("журнал 1.pdf");
        // The first record stands in row 4 of the Calc layout and in row 6 of the Excel one.
        for (const auto& [office, row] : {std::pair{Office::OpenOffice, 4}, {Office::Microsoft, 6}}) {
            writeJournalSheet(m_path, {exportKind(Kind::Legal), office, {1}, records}, *m_database);
            const double height = readSheet(m_path)["heights"][QString::number(row)].toDouble();
            replaceFile(pdf, suite.converted(m_path, "pdf"));
            const QList<PdfWord> words = pdfWords(pdf);
            // "КА" ends the header of the only column, so the words after it, up to "Следующий",
            // are the long name.
            const auto header = std::ranges::find(words, "КА", &PdfWord::text);
            const auto next = std::ranges::find(words, "Следующий", &PdfWord::text);
            // At least one word must lie between the two marks, and both must be on one page,
            // since positions on different pages can't be compared.
            QVERIFY(header != words.end() && next != words.end() && next - header > 1 &&
                    next->page == header->page);
            const double top = std::next(header)->box.top(), bottom = std::prev(next)->box.bottom();
            const QString figures =
                QString("row %1: %2 pt, lines %3 pt").arg(row).arg(height).arg(bottom - top);
            // The name may not run into the next row, and its lines must take up more than three
            // quarters of the height given to its row.
            QVERIFY2(bottom <= next->box.top() && bottom - top > 0.75 * height, qPrintable(figures));
        }
    }
#endif

    void aLongListKeepsEveryRowInItsPlace()
    {
        // The record is removed only after all three are stored, so its number lies between two
        // live ones and is still asked for below.
        const RecNo first = add(tellingValues()), gone = add({}), last = add({{t.namek, "Последний"}});
        m_database->record(prdspka, gone).remove();
        std::vector records(1100, first);
        records.insert(records.end(), {gone, last});
        const QStringList rows = rowsOf(exported(Kind::Legal, Office::Microsoft, everyColumn(), records));
        QCOMPARE(rows.mid(5, 1100), QStringList(1100, wholeSheets[0].values));
        // Five rows above the table, 1,100 repeats of the first record and the last one make
        // 1,106. Repeated numbers each get a row, while the removed record leaves neither a row
        // nor a gap.
        QCOMPARE(rows.size(), 1106);
        QVERIFY(rows.back().startsWith("Последний|"));
    }

    void aFileThatCannotBeWrittenIsReportedAndLeavesNothing()
    {
        const JournalSheet sheet{exportKind(Kind::Legal), Office::Microsoft, everyColumn(),
                                 std::vector(500, add(tellingValues()))};
        const QString missing = m_folder.filePath("нет/1.xlsx");
        // Kept as a callable because it runs twice: for its message, and on Linux again for what
        // it prints.
        const auto failure = [&] {
            return failureOf([&] { writeJournalSheet(missing, sheet, *m_database); });
        };
        QCOMPARE(failure(), "Не удалось записать таблицу в файл " + QDir::toNativeSeparators(missing) +
                                ": папка не найдена.");

#ifdef Q_OS_LINUX
        // The library's own words for it stay unprinted.
        QCOMPARE(printedBy(failure), "");

        // Room for the packed workbook, but not for its rows on their way there.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit is lowered. The hard one stays, as a process without privileges
        // couldn't raise it again afterwards.
        const rlimit tight{200'000, usual.rlim_max};
        const auto lifting = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        // By default this signal ends the process when a file grows past the limit. With the
        // signal ignored, the write fails with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        QVERIFY(failureOf([&] {
                    writeJournalSheet(m_path, sheet, *m_database);
                }).endsWith(": файл больше, чем позволяет диск."));
        // A write that breaks off halfway must not leave a partial workbook behind.
        QVERIFY(!QFile::exists(m_path));
#endif
    }
};

QTEST_GUILESS_MAIN(JournalSheetTest)
#include "journal_sheet_test.moc"
