// The print commands of the real screens.
#include "cards/card_output.h"
#include "cards/entrepreneur/entrepreneur_print_form.h"
#include "cards/legal/legal_print_form.h"
#include "cards/person/person_print_form.h"
#include "core/files.h"
#include "data/items.h"
#include "fixtures/office_suite.h"
#include "fixtures/pdf_text.h"
#include "harness/workstation.h"
#include "journal/journal_output.h"

#include <QCheckBox>
#include <QRegularExpression>

using namespace selvinor;

namespace {

// The Word route shows exactly this message and the OpenOffice route none; opened() takes anything
// else for a failure.
const QStringList wordWait{"ПОДОЖДИТЕ! Идет формирование данных для WORD"};

// Each text field holds its own name, so that a line shows which field it was taken from.
FieldValues namesAsValues()
{
    // Five different days tell the date fields apart: a document that shows 03.02.2020 took it
    // from dvid. Dates left out here have to print as an empty "  .  .    ".
    FieldValues values{{prdspka.datt, {2020, 2, 1}},
                       {prdspka.dsved, {2020, 2, 2}},
                       {prdspka.dvid, {2020, 2, 3}},
                       {prdspka.dv1, {2020, 2, 4}},
                       {prdspka.dv2, {2020, 2, 5}}};
    for (const Field* field : prdspka.fields) {
        // The two leading spaces must be gone in the output, as the expected texts have none.
        // nsdel is left without a value.
        if (field->type == FieldType::Text && field != &prdspka.nsdel)
            values.emplace_back(field, "  " + field->name);
    }
    return values;
}

// A paragraph to a line. Starting the suite takes seconds, so its reading of RTF is left to
// word_processor_test.
QString textOfRtf(const QString& path)
{
    // The text proper starts after the last bold mark, which belongs to the heading. Each
    // paragraph mark with its line break becomes one line break, and the two characters that close
    // the file are cut off.
    QString text = QString(readFile(path)).section(R"(\b )", -1).replace("\\par\n", "\n").chopped(2);
    const QRegularExpression letter(R"(\\u(\d+)\?)");
    for (auto match = letter.match(text); match.hasMatch(); match = letter.match(text))
        text.replace(match.captured(), QChar(match.captured(1).toInt()));
    return text;
}

QString textOf(const TextDocument& document)
{
    // Builds the same shape that textOfRtf() gives, heading, empty line, then the lines, so that
    // both can be compared with one expected text. The last line ends in a break only if the
    // document says so.
    return document.heading + "\n\n" + document.lines.join('\n') + (document.endsWithBreak ? "\n" : "");
}

// Other text may stand between the pieces, but each is searched for only behind the one before. A
// piece given twice must therefore occur twice: {"a", "a"} is found in "a b a" but not in "a b".
// The warning names the missing piece, which a bare false would not.
bool holdsInOrder(const QString& text, const QStringList& pieces)
{
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        at = text.indexOf(piece, at);
        if (at < 0) {
            qWarning("no \"%s\" at its place in: %s", qUtf8Printable(piece), qUtf8Printable(text));
            return false;
        }
        at += piece.size();
    }
    return true;
}

} // namespace

// init() and cleanup() renew the Workstation around each test, while the one OfficeSuite serves
// them all, so its list of openings keeps growing. printed() follows a command to a PDF file,
// opened() and writtenInWord() follow it to the word processor.
class PrintingTest : public QObject
{
    Q_OBJECT

    OfficeSuite m_suite;
    std::unique_ptr<Workstation> w;

    QCheckBox& previewBox() { return w->find<QCheckBox>("previewBox"); }

    // With the preview off, the command prints at once into the file named beforehand. The pages
    // are joined with a space, so a search can run on from one page to the next.
    QString printed(const QString& command)
    {
        const QString path = w->outside("report.pdf");
        // Without this, a command that prints nothing would pass off the report of an earlier call
        // as its own.
        QFile::remove(path);
        previewBox().setChecked(false);
        w->printInto(path);
        w->click(command);
        return pdfPages(path).join(' ');
    }

    // The file that the command opens in the word processor.
    QString opened(const QString& command, Office office)
    {
        w->state().oof = office;
        w->find<QCheckBox>("officeBox").setChecked(true);
        // Earlier commands have left their openings in the list, so only a longer list shows that
        // this command opened something. It may grow after the click has returned, hence the wait.
        const qsizetype before = m_suite.openings().size();
        w->click(command);
        const QStringList messages = w->takeMessages();
        // The messages are checked first, so a wrong one fails without waiting. An exception is
        // used because the macros of Qt Test return without a value, which a function returning a
        // QString cannot do.
        if (messages != (office == Office::Microsoft ? wordWait : QStringList()) ||
            !QTest::qWaitFor([&] { return m_suite.openings().size() > before; }))
            throw Failure("nothing opened, or other messages: " + messages.join(" | "));
        return m_suite.openings().last().last();
    }

    // Only for Word, whose file is RTF; files for OpenOffice are read through the suite's
    // paragraphsOf().
    QString writtenInWord(const QString& command) { return textOfRtf(opened(command, Office::Microsoft)); }

private slots:
    void init() { w = std::make_unique<Workstation>(); }
    void cleanup() { w.reset(); }

    void previewPrintsWhatItShowsAndLocksNothing()
    {
        // One transaction for all 120 rows, committed before the journal is opened.
        Transaction filling = w->database().transaction();
        for (int number = 100; number < 220; ++number)
            w->addCounterparty(QString("Фирма %1").arg(number));
        filling.commit();
        w->start();

        w->on("jourka", [&] {
            // Storing a row while the preview is open proves that the preview holds no lock. The
            // print still has to end with 120 records, the ones that were shown.
            w->addCounterparty("С другого рабочего места");
            w->printInto(w->outside("journal.pdf"));
            w->click("Печать");
            w->click("Выход");
        });
        w->click("Печать Журнала");
        // value(2) is the third page, and is empty if there are fewer, so a short report fails the
        // check.
        QVERIFY(holdsInOrder(pdfPages(w->outside("journal.pdf")).value(2),
                             {"120 Фирма 219", "Всего записей: 120", "стр. 3 из 3"}));
    }

    void reportFollowsTheJournalButTheDocumentListsEveryone()
    {
        w->addCounterparty("Яшин", Kind::Person);
        const Record live = w->addCounterparty(
            " Бета", Kind::Legal, {{prdspka.inn, "7701"}, {prdspka.datt, {2020, 2, 1}}, {prdspka.chs, true}});
        // The snapshot has its own name and date, so the history report can be told from the
        // journal's: 03.04.2021 against 01.02.2020.
        appendSnapshot(live, {&prdspka.sdel}, {})
            .write({{prdspka.namek, "Прежняя"}, {prdspka.datt, {2021, 4, 3}}});
        // A counterparty without a name still gets its line in the document, while the deleted one
        // below, though it matches the search, must appear nowhere.
        w->addCounterparty("");
        w->addCounterparty("Бета удаленная").remove();
        w->start();

        // The search ignores case and leaves one of the three live rows, and the report prints
        // just that row.
        w->fill("Поиск", "бет");
        QVERIFY(holdsInOrder(
            printed("Печать Журнала"),
            {"Журнал контрагентов", "1 Бета Юридическое лицо 7701 01.02.2020 да Всего записей: 1"}));
        w->click("История");
        QVERIFY(
            holdsInOrder(printed("Печать Журнала"),
                         {"История контрагента", "1 Прежняя Юридическое лицо 03.04.2021 Всего записей: 1"}));

        // The document takes no notice of the search or the history on the screen. It lists the
        // live counterparties by name, not in the order they were stored: Яшин came first and
        // stands last.
        const QString lines = "\n\n"
                              "         1.  - Юридическое лицо\n"
                              "         2. Бета - Юридическое лицо\n"
                              "         3. Яшин - Физическое лицо\n";
        // The two headings differ by the full stop that Word's has.
        QCOMPARE(writtenInWord("Печать Журнала"), "Список контрагентов." + lines);
        QCOMPARE(textOf(journalDocument(w->database(), Office::OpenOffice, noProgress)),
                 "Список контрагентов" + lines);
    }

    void cardsPrintInTheCaptionsOfTheirKind_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<PrintForm>("form");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reportLines");
        QTest::addColumn<QString>("document"); // "~" is an empty paragraph that Word alone has

        // One field can mean different things by kind: ks is the correspondent account on this
        // card but the number of the identity document on the other two. Each kind therefore needs
        // its own expected text.
        QTest::newRow("legal")
            << Kind::Legal << legalPrintForm() << "Печать Карточки"
            << "Корр. счет ks"
            << "Контрагент - Юридическое лицо\n\nДата внесения в базу:   01.02.2020\n"
               "Краткое наименование контрагента:   namek\nОГРН:   ogrn\nИНН:   inn\nКПП:   kpp\n"
               "Полное наименование контрагента:   naim\n"
               "Организационно-правовая форма юридического лица:   opful\nЮридический адрес:   ua\n"
               "Почтовый адрес:   mesto\nРасс. счет:   rs\nНаименование банка:   bank\n"
               "Корр. счет:   ks\nБИК:   bik\nОКПО:   okpo\nОКВЭД:   okved\nОКОНХ:   okonh\n"
               "Телефон:   tel\nФакс:   fax\nE-mail, WWW:   email\nФИО руководителя:   fioruk\n"
               "ФИО главбуха:   fiobux\n";
        QTest::newRow("person")
            << Kind::Person << personPrintForm() << "Печать карточки"
            << "Серия rs Номер ks"
            << "Контрагент - Физическое лицо\n\nДата внесения в базу:   01.02.2020\n"
               "Фамилия Имя Отчество:   namek\nИНН:   inn\n~\nДокумент, удостоверяющий личность\n"
               "Серия:   rs\nНомер:   ks\nДата выдачи:   03.02.2020\nСрок действия:     .  .    \n"
               "Кем выдан:   mesto\n~\nРегистрация\nИндекс:   bik\nГород:   bank\nУлица:   fioruk\n"
               "Дом:   fiobux\nКорпус:   okpo\nКвартира:   okonh\n~\nКонтактный телефон:   tel\n"
               "Мобильный телефон:   fax\nE-mail, WWW:   email\n~\nБанковские реквизиты\n"
               "Наименование банка:   nambank\nБИК:   bikbank\nКорр. счет:   ksbank\n"
               "Где корр. счет:   gdeksb\nРасчетный счет:   rsbank\nЛицевой счет:   lic\n";
        QTest::newRow("entrepreneur")
            << Kind::Entrepreneur << entrepreneurPrintForm() << "Печать карточки"
            << "Выдавший орган ua"
            << "Контрагент - Индивидуальный предприниматель\n\nДата внесения в базу:   01.02.2020\n"
               "Фамилия Имя Отчество:   namek\nИНН:   inn\nОГРН:   ogrnpb\n"
               "Дата свидетельства о постановке на учет в ГНИ:   02.02.2020\n\n"
               "Документ, удостоверяющий личность\nСерия:   rs\nНомер:   ks\n"
               "Дата выдачи:   03.02.2020\nСрок действия:     .  .    \nКем выдан:   mesto\n\n"
               "Регистрация\nИндекс:   bik\nГород:   bank\nУлица:   fioruk\nДом:   fiobux\n"
               "Корпус:   okpo\nКвартира:   okonh\n~\nКонтактный телефон:   tel\n"
               "Мобильный телефон:   fax\nE-mail, WWW:   email\n\n"
               "Разрешение на предпринимательскую деятельность\nВыдавший орган:   ua\n"
               "Дата:   04.02.2020\nНомер:   okved\nДействительно по (дата):   05.02.2020\n\n"
               "Банковские реквизиты\nНаименование банка:   nambank\nБИК:   bikbank\n"
               "Корр. счет:   ksbank\nГде корр. счет:   gdeksb\nРасчетный счет:   rsbank\n"
               "ОКПО:   okpopb\nОКВЭД:   okvedpb\nОКОНХ:   okonhpb\n";
    }

    void cardsPrintInTheCaptionsOfTheirKind()
    {
        QFETCH(Kind, kind);
        QFETCH(PrintForm, form);
        QFETCH(QString, command);
        QFETCH(QString, reportLines);
        QFETCH(QString, document);
        // The empty name is overridden by the values, which give namek its own name as text.
        const Record live = w->addCounterparty("", kind, namesAsValues());
        // The snapshot keeps the field values but gets a later date, so the report must show the
        // same lines twice, first as current data and then under 03.04.2021.
        appendSnapshot(live, snapshotFields({}), {}).write({{prdspka.datt, {2021, 4, 3}}});
        w->addCounterparty("Чужой");
        w->start();
        // The card opens for the current row, and there are two, so the right one is chosen by its
        // number.
        w->grid().goTo(live.number());
        w->click("Карточка Контрагента");

        const QString report = printed(command);
        QVERIFY(holdsInOrder(report, {document.section('\n', 0, 0), "Текущие данные", reportLines,
                                      "История: запись от 03.04.2021", reportLines}));
        QVERIFY(!report.contains("Чужой"));

        // Word keeps the marked paragraph as an empty line, OpenOffice does without it:
        // "inn\n~\nДокумент" becomes "inn\n\nДокумент" for the one and "inn\nДокумент" for the
        // other.
        QCOMPARE(writtenInWord(command), QString(document).remove('~'));
        QCOMPARE(textOf(cardDocument(form, live.read(), Office::OpenOffice)),
                 QString(document).remove("~\n"));
        // The name of a document that the user keeps says whose card it is.
        QCOMPARE(cardDocument(form, live.read(), Office::Microsoft).title,
                 document.section('\n', 0, 0) + " - namek");
    }

    void cardPrintsWhatItShows()
    {
        const Record live = w->addCounterparty("Альфа", Kind::Legal, {{prdspka.kpp, "770101001"}});
        w->start();
        w->click("Изменить карточку КА");
        // Not stored yet when the report is printed, so the number has to come from the card's
        // box.
        w->fill("ИНН", "7701");
        QVERIFY(printed("Печать Карточки").contains("ИНН 7701"));
        w->click("Ввод");

        // "Ввод" has stored 7701 and left a snapshot of it. Changing the live row now makes the
        // two differ, so the report has to give 5002 as current and 7701 as history.
        live.write({{prdspka.inn, "5002"}});
        w->click("История");
        w->click("Карточка Контрагента");
        const QString report = printed("Печать Карточки");
        QVERIFY(holdsInOrder(report, {"ИНН 5002", "ИНН 7701"}));
        QCOMPARE(report.count("КПП"), 1); // no snapshot keeps it
        // The document follows the card on the screen, which is the snapshot's, so it has 7701 and
        // an empty КПП.
        QVERIFY(writtenInWord("Печать Карточки").contains("\nИНН:   7701\nКПП:   \n"));
    }

    void contractsAreListedWithTheirTotal()
    {
        Database& database = w->database();
        const auto owner = Owner::of(database, w->addCounterparty("Альфа").number());
        // Sums are whole kopecks, and the last digit mark sets them off: 1000'00 is 1 000,00.
        appendContract(database, *owner)
            .write({{dogo.ndog, " 7/А"},
                    {dogo.ddt, {2020, 2, 1}},
                    {dogo.sdog, "Поставка"},
                    {dogo.summm, 1000'00}});
        // Neither this deleted contract of 5,00 nor Бета's of 7,00 may count: 1 000,00 + 261,50 =
        // 1 261,50.
        const Record deleted = appendContract(database, *owner);
        deleted.write({{dogo.summm, 5'00}});
        deleted.remove();
        appendContract(database, *Owner::of(database, w->addCounterparty("Бета").number()))
            .write({{dogo.summm, 7'00}});
        w->start();
        w->click("Договоры Контрагента");
        // Added while the list is already open, so printing has to read the contracts again, and
        // the total on the screen has to follow.
        appendContract(database, *owner).write({{dogo.summm, 261'50}});

        QVERIFY(holdsInOrder(
            printed("Печать списка договоров"),
            {"Контрагент: Альфа", "1 7/А 01.02.2020 Поставка 1 000,00 2 261,50 Итого 1 261,50"}));
        QCOMPARE(w->text("Итого Сумма по Контрагенту").simplified(), "1 261,50");

        const QString document =
            "Список договоров для контрагента: Альфа\n\n"
            "         1. Договор № 7/А\nДата договора: 01.02.2020\nКраткое содержание: Поставка\n"
            "Сумма договора: Одна тысяча рублей 00 копеек\n\n"
            "         2. Договор № \nДата договора:   .  .    \nКраткое содержание: \n"
            "Сумма договора: Двести шестьдесят один рубль 50 копеек\n\n"
            "Итого сумма договоров контрагента: Одна тысяча двести шестьдесят один рубль 50 копеек";
        // Word's text ends with one more paragraph mark than the OpenOffice document.
        QCOMPARE(writtenInWord("Печать списка договоров"), document + '\n');
        const QString file = opened("Печать списка договоров", Office::OpenOffice);
        QCOMPARE(file, w->dataFolder() + "shabl/dogkont.doc");
        // The pattern stops at line ends, so it strips from each paragraph whatever stands before
        // its last bar and leaves the text.
        QCOMPARE(m_suite.paragraphsOf(file).join('\n').remove(QRegularExpression(".*[|]")), document);
    }

    // A hundred of the largest sums that a box takes add up past what whole kopecks in 64 bits hold.
    void totalPastSixtyFourBitsIsExact()
    {
        const auto owner = Owner::of(w->database(), w->addCounterparty("Альфа").number());
        {
            Transaction adding = w->database().transaction();
            // Each sum is 999 999 999 999 999,99. A hundred make 9 999 999 999 999 999 900
            // kopecks, while a signed 64-bit number ends near 9 223 372 036 854 775 807. In
            // roubles a double would not do either: it would round the total to 100 000 000 000
            // 000 000.
            for (int contract = 0; contract < 100; ++contract)
                appendContract(w->database(), *owner).write({{dogo.summm, 999'999'999'999'999'99}});
            adding.commit();
        }
        w->start();
        w->click("Договоры Контрагента");
        // Opening the list must not bring up a message about the size of the total.
        QVERIFY(w->takeMessages().isEmpty());
        const QString total = "99 999 999 999 999 999,00";
        QCOMPARE(w->text("Итого Сумма по Контрагенту").simplified(), total);
        const QString report = printed("Печать списка договоров");
        QVERIFY2(report.contains("Итого " + total), qPrintable(report.right(300)));
        QVERIFY(
            writtenInWord("Печать списка договоров")
                .endsWith("Итого сумма договоров контрагента: Девяносто девять квадриллионов девятьсот "
                          "девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот "
                          "девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто "
                          "девять рублей 00 копеек\n"));
    }

    void employeesHaveAReportAlone()
    {
        const auto owner = Owner::of(w->database(), w->addCounterparty("Альфа", Kind::Entrepreneur).number());
        appendEmployee(w->database(), *owner, {})
            .write({{sot.fam, "Петров"},
                    {sot.dol, "Кассир"},
                    {sot.tel, "12-34"},
                    {sot.email, "p@a.ru"},
                    {sot.dr, {1980, 2, 1}},
                    {sot.pol, "м"}});
        // An employee of another counterparty, who must not be printed in Альфа's report.
        appendEmployee(w->database(), *Owner::of(w->database(), w->addCounterparty("Бета").number()), {})
            .write({{sot.fam, "Чужой"}});
        w->start();
        w->click("Карточка Контрагента");
        // Set before the click that opens ksotp. The handler prints there, finds no office box,
        // and leaves by "Выход".
        w->on("ksotp", [&] {
            QVERIFY(!w->tryFind("officeBox"));
            // "Пол" is the last column caption, so the third-last words of the check tie the first
            // row directly to the head of the table.
            QVERIFY(holdsInOrder(
                printed("Печать"),
                {"Контрагент: Альфа", "Пол 1 Петров Кассир 12-34 p@a.ru 01.02.1980 м Сотрудники"}));
            w->click("Выход");
        });
        w->click("Сотрудники");
    }

    void failureIsToldAndARefusalIsNot()
    {
        w->start();
        // Unticks the preview, so that the print dialog comes up. Closing it is the user's own
        // refusal and must bring no message.
        w->click("Просмотр");
        w->on("QPrintDialog", [&] { w->closeFront(); });
        w->click("Печать Журнала");
        QVERIFY(w->takeMessages().isEmpty());

        // The template is removed only now, so the first half runs with it in place. The message
        // has to end with the name of the file that could not be found.
        QFile::remove(w->dataFolder() + "shabl/shvx0.dot");
        w->click("OO Writer");
        w->click("Печать Журнала");
        QVERIFY(w->takeMessages().join('\n').endsWith("shvx0.dot: файл не найден."));
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
