/*
 * Drives the export screens as a user would, from the menu through the choice of a kind to its
 * settings screen, and checks the selection, the ticked columns, the messages and the finished
 * sheet. A test stores its records and settings first, then starts the application, and works the
 * settings screen in a callback that runs while that screen is open. Recorded office programs tell
 * which document they were started with, and that document is read back. The tests share one cache
 * folder, which is set anew before each of them.
 */
#include "core/files.h"
#include "export/sheet_reader.h"
#include "fixtures/office_suite.h"
#include "fixtures/recorded_programs.h"
#include "harness/workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>

using namespace selvinor;

namespace {

const auto& t = prdspka;

// The tests count on these values: the legal entities have three different dates in March, only
// Ясень has a fax, and there is no entrepreneur at all.
void addCounterparties(Workstation& user)
{
    user.addCounterparty("Ясень", Kind::Legal, {{t.datt, QDate(2020, 3, 1)}, {t.inn, "001"}, {t.fax, "555"}});
    user.addCounterparty("Дуб", Kind::Legal, {{t.datt, QDate(2020, 3, 10)}, {t.inn, "002"}});
    user.addCounterparty("Бук", Kind::Legal, {{t.datt, QDate(2020, 3, 20)}, {t.inn, "003"}});
    user.addCounterparty("Иванов", Kind::Person, {{t.bank, "Тверь"}});
}

// Records and the choice of office are written before the application starts. `inSettings` later
// takes the menu caption from the state of the running application, not from this argument.
void start(Workstation& user, Office office)
{
    addCounterparties(user);
    user.database().first(nast).write({{nast.kl9, office == Office::OpenOffice}});
    user.start();
}

// Goes from the menu to a kind's settings screen, lets `act` work it and leaves it.
void inSettings(Workstation& user, Kind kind, const std::function<void()>& act)
{
    // The order must follow the numeric values of `Kind`, which count from 1 here: the caption is
    // picked by the value less one.
    const QStringList options{"Юридические лица", "Физические лица", "Индивидуальные предприниматели"};
    user.menu(user.state().oof == Office::OpenOffice ? "Экспорт в OO Calc" : "Экспорт в MS Excel");
    QCOMPARE(user.openScreens(), QStringList("uotkont"));
    user.click(options[static_cast<int>(kind) - 1]);
    // The action has to be set before the click on "Далее" that leads to the screen. By the time
    // it runs, the screen for choosing a kind, open a moment ago, must be closed again. A failed
    // comparison here leaves only this callback, so `act` and the click on "Выход" are then
    // skipped.
    user.on("uotkont0" + codeOf(kind), [&] {
        QCOMPARE(user.openScreens(), QStringList());
        act();
        user.click("Выход");
    });
    user.click("Далее");
}

void search(Workstation& user, const QString& text)
{
    user.fill("Что искать", text);
    user.click("Найти");
}

// Notes which files a folder and its subfolders hold at the moment that a status message shows.
class FilesAtMessage : public QObject
{
public:
    // Filtering on the application object shows this filter the events of all objects in the main
    // thread, so the status widget need not exist yet. Create it before the click whose message it
    // is to catch.
    FilesAtMessage(const QString& message, const QString& folder) : m_message(message), m_folder(folder)
    {
        qApp->installEventFilter(this);
    }

    // Without a value the message was never shown; an empty list means that it was shown while the
    // folder held no files.
    std::optional<QStringList> files;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The name is tested before the cast, which holds only for a label. Other objects in the
        // application get Show events too.
        if (event->type() == QEvent::Show && watched->objectName() == "status" &&
            static_cast<QLabel*>(watched)->text() == m_message) {
            // A second showing of the same message starts the list afresh, so the last showing
            // counts.
            files.emplace();
            for (QDirIterator file(m_folder, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
                *files << file.next();
        }
        // The event is only watched, so it goes on to its receiver.
        return false;
    }

private:
    QString m_message;
    QString m_folder;
};

} // namespace

class ExportScreensTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

private slots:
    // Runs before each test, which also undoes the change that the test of failures makes to this
    // variable.
    void init() { qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8()); }

    void datesAndSearchesMakeTheSelection()
    {
        Workstation user;
        start(user, Office::Microsoft);
        inSettings(user, Kind::Legal, [&] {
            QCOMPARE(user.front().windowTitle(),
                     "Настройка журнала контрагентов - Юридические лица - вывод в MS Excel");
            QCOMPARE(user.text("Количество"), "3");
            QVERIFY(!user.find("С даты").isEnabled());

            // The search by telephone looks at the fax as well: "55" is found inside Ясень's fax
            // 555, and no legal entity here has a telephone number.
            user.find<QComboBox>("Поиск по").setCurrentText("Телефон");
            search(user, "55");
            QCOMPARE(user.text("Количество"), "1");
            user.click("Все записи");
            QCOMPARE(user.text("Количество"), "3");
            QCOMPARE(user.text("Что искать"), "55");

            user.click("Фильтр по дате");
            QCOMPARE(user.text("Что искать"), "");
            user.fill("С даты", "10.03.2020");
            user.fill("По дату", "10.03.2020");
            // Typing a period empties the selection, and records enter it only with the button: 0
            // before the click, then 1 for Дуб, dated 10 March.
            QCOMPARE(user.text("Количество"), "0");
            user.click("Все записи");
            QCOMPARE(user.text("Количество"), "1");

            // Passing through the filter's box adds the new period to the old one.
            user.fill("По дату", "01.03.2020");
            user.fill("С даты", "01.03.2020");
            user.press(Qt::Key_Backtab);
            user.press(Qt::Key_Tab);
            // Дуб is left from the period of 10 March and Ясень comes in with that of 1 March.
            // Бук, dated 20 March, lies in neither.
            user.on("uotkont11", [&] {
                QCOMPARE(user.gridColumn(), QStringList({"Дуб", "Ясень"}));
                user.click("Выход");
            });
            user.click("Выбранные записи");

            // An unfinished date is reported and leaves the two chosen records alone. Switching
            // the filter off then brings back all three.
            user.fill("С даты", "01.0");
            user.click("Все записи");
            QVERIFY(user.takeMessages().join("").contains("это не дата"));
            QCOMPARE(user.text("Количество"), "2");
            user.click("Фильтр по дате");
            QCOMPARE(user.text("Количество"), "3");
        });
    }

    void theKindsShareTicksByColumnNumber()
    {
        Workstation user;
        start(user, Office::Microsoft);
        // Ticks are kept by column number, not by caption. Clearing the bank's name and the
        // warrant's date for legal entities therefore clears Город and ОКВЭД for entrepreneurs.
        // The date filter is a check box as well, and shows up in the list below because it is off
        // at first.
        inSettings(user, Kind::Legal, [&] {
            user.click("Наименование банка");
            user.click("Дата доверенности");
        });
        inSettings(user, Kind::Entrepreneur, [&] {
            QStringList cleared;
            for (const QCheckBox* box : user.front().findChildren<QCheckBox*>()) {
                if (!box->isChecked())
                    cleared << box->text();
            }
            QCOMPARE(cleared, QStringList({"Город", "ОКВЭД", "Фильтр по дате"}));
            QVERIFY(QRect(0, 0, 790, 545).contains(user.front().rect()));
        });
        inSettings(user, Kind::Person, [&] {
            user.on("uotkont13", [&] {
                // For a natural person the city is kept in the field `bank`, so the list shows
                // Тверь in the column that shares its number with the bank's name.
                QCOMPARE(user.gridColumn(1), QStringList("Тверь"));
                user.closeFront();
            });
            user.click("Выбранные записи");
        });
    }

#ifdef Q_OS_LINUX
    void calcGetsTheTickedColumnsOfTheLastSelection()
    {
        const RecordedPrograms programs({"soffice"});
        Workstation user;
        // Only columns 1 to 3 stay ticked: short name, ОГРН and ИНН. The click on ОГРН below
        // leaves two.
        for (int number = 4; number <= 31; ++number)
            user.database().first(nastot12).write({{nastot12.n(number), false}});
        start(user, Office::OpenOffice);
        inSettings(user, Kind::Legal, [&] {
            search(user, "");
            user.click("В OO Calc");
            QCOMPARE(user.takeMessages(), QStringList("Нет данных!"));

            user.click("ОГРН");
            // The capital "У" finds Бук and Дуб, since case doesn't matter. The text typed next is
            // never searched for, so the export must still hold these two and not Ясень.
            search(user, "У");
            user.fill("Что искать", "Ясень");
            user.click("В OO Calc");
            QCOMPARE(user.takeMessages(), QStringList("Идет формирование отчета..."));
        });
        // The program is started in the background, so its record may come later than the message.
        QTRY_COMPARE(programs.starts("soffice").size(), 1);
        const QStringList arguments = programs.starts("soffice").front();
        QCOMPARE(arguments.front(), "-n");
        QCOMPARE(rowsOf(readSheet(arguments.back())).mid(2),
                 QStringList({"Краткое Наименование КА|ИНН", "Бук|003", "Дуб|002"}));
    }

    // The printing system is out of reach, so there is no printer to set the pages up by.
    void excelGetsItsHeadersEvenWithoutRecordsOrPrinter()
    {
        qputenv("CUPS_SERVER", m_cache.filePath("нет/cups.sock").toUtf8());
        const RecordedPrograms programs({"soffice", "xdg-mime"});
        FilesAtMessage cache("Настройте принтер!", m_cache.path());
        Workstation user;
        start(user, Office::Microsoft);
        inSettings(user, Kind::Entrepreneur, [&] { user.click("В MS Excel"); });
        QCOMPARE(user.takeMessages(), QStringList({"ПОДОЖДИТЕ! Идет формирование данных для таблицы EXCEL",
                                                   "Настройте принтер!"}));
        QTRY_COMPARE(programs.starts("soffice").size(), 1);
        const QString document = programs.starts("soffice").front().back();
        // When the printer message shows, the document must not be in the cache folder yet: the
        // sheet is written only after the printer has been asked about.
        QVERIFY(cache.files && !cache.files->contains(QFileInfo(document).absoluteFilePath()));
        const QJsonObject sheet = readSheet(document);
        // With no entrepreneurs stored, the header row is the last one. Without a printer the
        // sheet carries no page orientation.
        QVERIFY(rowsOf(sheet).back().startsWith("ФИО|ИНН|"));
        QCOMPARE(sheet["orientation"], QJsonValue());
    }

    // A cell holds 32,767 characters, counted as MS Excel counts them: a pair of surrogates is two, and is
    // never split.
    void overlongValuesAreCutInTheSheetAndTheUserIsToldWhose()
    {
        QString address;
        for (int house = 1; address.size() < 40'000; ++house)
            address += QString("Москва, ул. Ленина, д. %1; ").arg(house);
        address.truncate(40'000);
        // The emoji takes two units, at places 32,767 and 32,768. A cut at the limit would keep
        // half of it, so the whole pair goes and 32,766 letters remain.
        const QString post = QString(32'766, u'я') + "😀конец";
        const QString name = "Очень длинное наименование " + QString(40'000, u'ы');
        const QString shownAddress = address.left(32'767), shownPost = QString(32'766, u'я');
        // The notice shortens long names too: the 27 characters of the opening words, 52 letters
        // and the ellipsis make 80.
        const QString notice =
            "Таблица составлена, но ячейка таблицы в формате XLSX вмещает не больше 32\u00A0767 знаков, и более "
            "длинные тексты в ней сокращены до этой длины. В базе они сохранены целиком.\n\nСокращены:\n"
            "«Клён»: Юридический адрес, Почтовый адрес\n"
            "«Очень длинное наименование " +
            QString(52, u'ы') + "…»: Краткое Наименование КА";

        for (const auto& [office, button] :
             {std::pair{Office::OpenOffice, "В OO Calc"}, {Office::Microsoft, "В MS Excel"}}) {
            const OfficeSuite suite;
            Workstation user;
            const Record maple =
                user.addCounterparty("Клён", Kind::Legal, {{t.ua, address}, {t.mesto, post}});
            user.addCounterparty(name, Kind::Legal, {{t.inn, "004"}});
            start(user, office);
            inSettings(user, Kind::Legal, [&] {
                user.click(button);
                QCOMPARE(user.takeMessages().last(), notice);
            });
            QTRY_COMPARE(suite.openings().size(), 1);
            const QString document = suite.openings().front().back();

            QStringList rows = rowsOf(readSheet(document));
            const QStringList names{"Бук", "Дуб", "Клён", name.left(32'767), "Ясень"};
            // Three rows stand above the records in the Calc layout and five in the Excel one.
            QCOMPARE(rows.size(), (office == Office::OpenOffice ? 3 : 5) + names.size());
            rows = rows.last(names.size());
            for (qsizetype row = 0; row < names.size(); ++row)
                QCOMPARE(rows[row].section('|', 0, 0), names[row]);
            QCOMPARE(rows[2].split('|').mid(6, 2), QStringList({shownAddress, shownPost}));

            // The suite reads the same, and so would MS Excel, which takes no longer text.
            const QStringList lines =
                QString::fromUtf8(suite.converted(document, "csv:Text - txt - csv (StarCalc):9,34,76"))
                    .split('\n');
            // The tab after the name makes it match as a whole field. Tabs also keep the columns
            // apart where the addresses themselves hold commas.
            const auto maplesLine =
                std::ranges::find_if(lines, [](const QString& line) { return line.startsWith("Клён\t"); });
            QVERIFY(maplesLine != lines.end());
            QCOMPARE(maplesLine->split('\t').mid(6, 2), QStringList({shownAddress, shownPost}));

            // Only the sheet is cut; the stored record keeps its full texts.
            QCOMPARE(maple[t.ua], address);
            QCOMPARE(maple[t.mesto], post);
        }
    }

    void failuresAreReportedAndTheScreenGoesOn()
    {
        const RecordedPrograms none({}, RecordedPrograms::Others::Hidden);
        Workstation user;
        start(user, Office::OpenOffice);
        inSettings(user, Kind::Legal, [&] {
            user.click("В OO Calc");
            QVERIFY(user.takeMessages().back().contains("не установлен"));

            // A plain file now stands where the cache folder's parent should be, so no folder can
            // be made under it.
            replaceFile(user.outside("файл"), "");
            qputenv("XDG_CACHE_HOME", user.outside("файл").toUtf8());
            user.click("В OO Calc");
            QVERIFY(user.takeMessages().back().startsWith("Не удалось создать папку"));

            // After two failed exports the same screen must still search.
            search(user, "Дуб");
            QCOMPARE(user.text("Количество"), "1");
        });
    }
#endif
};

QTEST_MAIN(ExportScreensTest)
#include "export_screens_test.moc"
