// Several workstations, each a process, on one data folder.

#include "backup/backup.h"
#include "backup/restore.h"
#include "core/files.h"
#include "data/banks.h"
#include "data/data_folder.h"
#include "data/items.h"
#include "export/sheet_reader.h"
#include "fixtures/pdf_text.h"
#include "fixtures/recorded_programs.h"
#include "harness/workstation.h"
#include "process/child_process.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>

#include <iostream>
#include <optional>

using namespace selvinor;

namespace {

// All workstations add to the lists of one owner, so that they contend for the same item numbers.
constexpr qint64 commonOwner = 1;

// Works without a pause, far harder than any clerk. After each round it confirms the numbers that it got and
// its slowest command: "counterparty contract item milliseconds".
void work(const QString& folder, const QString& name)
{
    const auto database = openDatabase(findDataFolder(folder));
    tellParent("ready");
    std::cin.get();

    const QDeadlineTimer shift(std::chrono::seconds(isLongRun() ? 60 : 2));
    std::shared_ptr<Owner> common;
    do {
        qint64 slowest = 0;
        QElapsedTimer clock;
        clock.start();
        const auto timed = [&](const Record& record) {
            slowest = std::max(slowest, clock.restart());
            return record;
        };
        const auto sign = [&](const Record& record, const TextField& field) {
            timed(record).write({{field, name}});
            return timed(record);
        };
        const Record live = sign(appendCounterparty(*database, {}), prdspka.namek);
        timed(appendSnapshot(live, snapshotFields({}), {}));
        // Some workstation has drawn the first number by now.
        if (!common)
            common = Owner::of(*database,
                               database->connection().number(
                                   "SELECT recno FROM prdspka WHERE his = 0 AND npor = ?", {commonOwner}));
        const Record contract = sign(appendContract(*database, *common), dogo.ndog);
        const Record item = sign(appendRegisterItem(*database, ustav, *common), ustav.pdf);
        database->list(liveCounterparties());
        tellParent(QString("%1 %2 %3 %4")
                       .arg(live[prdspka.npor])
                       .arg(contract[dogo.dopn])
                       .arg(item[ustav.dopn])
                       .arg(slowest));
    } while (!shift.hasExpired());
}

// Another workstation that restores the data folder from a backup, and ends. Pausing, it stops inside the
// restore's transaction until the parent says a line.
void restoreElsewhere(const QString& dataFolder, const QString& backup, bool pausing = false)
{
    Database database(dataFolder + "dorve.dbc");
    bool paused = false;
    restore(database, dataFolder, backup, [&](qint64, qint64) {
        if (pausing && !std::exchange(paused, true)) {
            tellParent("restoring");
            std::cin.get();
        }
    });
}

// The colour of the current row in the backup. A workstation that shows it has noticed the restore, for it
// reads the settings again before its screens follow.
constexpr Colour backedUpColour = 0x00FF00;

// Backs the data up as they are now, and then changes the colour.
void backUpBeforeChanges(Workstation& w)
{
    w.database().first(nast).write({{nast.svtt8, backedUpColour}});
    backUp(w.database(), w.dataFolder(), w.outside("Архив"));
    w.database().first(nast).write({{nast.svtt8, 0x0000FF}});
}

// Restores the backup in "Архив" in another process, which has ended when this returns.
void restoreInAnotherProcess(Workstation& w)
{
    ChildProcess other;
    other.startAnotherSelf({"--restore", w.dataFolder(), w.outside("Архив/kbackup/")});
    other.remainingLines();
}

// Restores that backup in another process, and waits until this workstation has noticed. What other
// workstations do right after the restore may come before that.
[[nodiscard]] bool restoredOnAnotherWorkstation(Workstation& w, const std::function<void()>& meanwhile = {})
{
    w.state().svt7 = 0;
    restoreInAnotherProcess(w);
    if (meanwhile)
        meanwhile();
    return QTest::qWaitFor([&] { return w.state().svt7 == backedUpColour; });
}

const QString restoredAway = "Этого контрагента больше нет в данных: они восстановлены из копии с другого "
                             "рабочего места. Закройте это окно.";
const QString deletedElsewhere =
    "Этого контрагента больше нет: он удален с другого рабочего места. Закройте это окно.";

QStringList storedTexts(Database& database, const Query& rows, const TextField& field)
{
    QStringList texts;
    for (const Row& row : database.read(rows, {&field}))
        texts << row[field];
    return texts;
}

// For each number that was given out, the workstation that got it.
using Holders = QMultiMap<qint64, QString>;

Holders stored(Database& database, const Query& rows, const NumberField& number, const TextField& signature)
{
    Holders holders;
    for (const Row& row : database.read(rows, {&number, &signature}))
        holders.insert(row[number], row[signature]);
    return holders;
}

// Every file in kdoks, with what it holds.
QMap<QString, QByteArray> attachedFiles(const QString& dataFolder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(dataFolder + "kdoks").entryInfoList(QDir::Files))
        files.insert(file.fileName(), readFile(file.filePath()));
    return files;
}

// What the lists of the counterparty with this number hold, stored: a line for each item, deleted or not.
QStringList storedItems(Database& database, qint64 owner)
{
    QStringList items;
    const auto add = [&](const QString& select) {
        Statement rows(database.connection(), select, {owner});
        while (rows.step())
            items << rows.value(0, FieldType::Text).toString();
    };
    add("SELECT 'договор ' || dopn || ' ' || ifnull(ndog, '') || ' ' || ifnull(pdf, '') || ' ' || deleted "
        "FROM dogo WHERE nnn = ?");
    add("SELECT 'устав ' || dopn || ' ' || ifnull(namef, '') || ' ' || ifnull(pdf, '') || ' ' || deleted "
        "FROM ustav WHERE nnn = ?");
    add("SELECT 'сотрудник ' || nnn || ' ' || ifnull(fam, '') || ' ' || deleted FROM sot WHERE idd = ?");
    return items;
}

// A counterparty's items, one on each of its lists, and their files.
void addItems(Workstation& w, qint64 owner, const QString& name, qint64 number = 1)
{
    const QString stem = QString("%1s%2").arg(owner).arg(number);
    w.database().append(
        dogo,
        {{dogo.nnn, owner}, {dogo.dopn, number}, {dogo.ndog, name}, {dogo.pdf, "dog" + stem + ".docx"}});
    w.database().append(ustav, {{ustav.nnn, owner},
                                {ustav.dopn, number},
                                {ustav.nf, QString::number(number)},
                                {ustav.namef, name},
                                {ustav.pdf, "file" + stem + ".jpg"}});
    w.database().append(sot, {{sot.idd, owner}, {sot.nnn, number}, {sot.fam, name}});
    for (const QString& file : {"dog" + stem + ".docx", "file" + stem + ".jpg"})
        replaceFile(w.dataFolder() + "kdoks/" + file, name.toUtf8());
}

// A file of the user's own, outside the data folder, that holds "новый".
QString userFileNamed(Workstation& w, const QString& name)
{
    replaceFile(w.outside(name), "новый");
    return w.outside(name);
}

} // namespace

class SharingTest : public QObject
{
    Q_OBJECT

private slots:
    // The folder starts empty, so they also race to create the database.
    void sixteenWorkstationsLoseNothingAndShareNoNumber()
    {
        const QTemporaryDir folder;
        std::array<ChildProcess, 16> workstations;
        for (int name = 0; ChildProcess & workstation : workstations)
            workstation.startAnotherSelf({"--work", folder.path(), QString::number(++name)});
        for (ChildProcess& workstation : workstations)
            workstation.nextLine();
        for (ChildProcess& workstation : workstations)
            workstation.closeWriteChannel();

        Holders counterparties, contracts, items;
        qint64 slowest = 0;
        for (ChildProcess& workstation : workstations) {
            const QString name = workstation.arguments().last();
            for (const QString& round : workstation.remainingLines()) {
                const QStringList numbers = round.split(' ');
                counterparties.insert(numbers[0].toLongLong(), name);
                contracts.insert(numbers[1].toLongLong(), name);
                items.insert(numbers[2].toLongLong(), name);
                slowest = std::max(slowest, numbers[3].toLongLong());
            }
        }
        qInfo("%lld rounds of 7 writes; the slowest took %lld ms", counterparties.size(), slowest);

        for (const Holders& confirmed : {counterparties, contracts, items})
            QCOMPARE(confirmed.uniqueKeys().size(), confirmed.size());
        const QString dataFolder = findDataFolder(folder.path());
        const auto database = openDatabase(dataFolder);
        QCOMPARE(stored(*database, liveCounterparties(), prdspka.npor, prdspka.namek), counterparties);
        QCOMPARE(stored(*database, allSnapshots(), prdspka.npor, prdspka.namek), counterparties);
        QCOMPARE(stored(*database, dogo, dogo.dopn, dogo.ndog), contracts);
        QCOMPARE(stored(*database, ustav, ustav.dopn, ustav.pdf), items);
        QCOMPARE(askSqliteShell(dataFolder, "PRAGMA integrity_check"), "ok");
    }

    // With another program holding the database, a command waits in a window that keeps the program painted
    // and closed to other commands, and that ends the wait either way. What the user does meanwhile is held
    // back for afterwards (waits_test).
    void waitForAnotherWorkstationIsShownAndCanBeCancelled()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        const qint64 lastNumber = w.database().connection().number("SELECT pn FROM lastn11");
        for (const bool cancelled : {true, false}) {
            ChildProcess holder;
            holder.start("sqlite3", {"-init", "/dev/null", "-batch", w.dataFolder() + "dorve.dbc"});
            holder.write("BEGIN EXCLUSIVE; SELECT 'held';\n");
            QCOMPARE(holder.nextLine(), "held");
            QElapsedTimer clock;
            clock.start();
            w.on("lockWait", [&] {
                QVERIFY(clock.elapsed() >= 500);
                const QList<QLabel*> texts = w.front().findChildren<QLabel*>();
                QVERIFY(texts.size() == 1 &&
                        texts.front()->text().startsWith("База данных занята другим рабочим местом."));
                w.menu("Контрагенты");
                QCOMPARE(w.frontName(), "lockWait");
                if (cancelled)
                    w.click("Отмена");
                else
                    holder.write("COMMIT;\n.quit\n");
            });
            if (!cancelled)
                w.on("vvspka", [&] { w.closeFront(); });
            w.click("Добавить КА");
            const QString refusal = "Не удалось сохранить данные: база данных занята другим рабочим местом.";
            QCOMPARE(w.takeMessages(), cancelled ? QStringList(refusal) : QStringList());
            QVERIFY(w.tryFind("lockWait") == nullptr);
            if (cancelled)
                holder.write("COMMIT;\n.quit\n");
            holder.remainingLines();
            QCOMPARE(w.database().connection().number("SELECT pn FROM lastn11"),
                     lastNumber + (cancelled ? 0 : 1));
        }
        QCOMPARE(w.gridColumn(), {"Альфа"});
    }

    // Painting never waits: rows that are locked then are fetched afterwards. A scroll is no command: they
    // wait no longer than a wait that passes unseen, and then the list says that they are kept, and shows
    // them by itself once the colleague lets go.
    void rowsLockedWhilePaintingAreFetchedAfterwards()
    {
        QTest::failOnWarning(QRegularExpression("painter"));
        Workstation w;
        {
            Transaction filling = w.database().transaction();
            for (int number = 0; number < 100; ++number)
                w.addCounterparty(QString("КА %1").arg(number, 3, 10, QChar('0')));
            filling.commit();
        }
        w.start();
        ChildProcess holder;
        holder.start("sqlite3", {"-init", "/dev/null", "-batch", w.dataFolder() + "dorve.dbc"});
        holder.write("BEGIN EXCLUSIVE; SELECT 'held';\n");
        QCOMPARE(holder.nextLine(), "held");
        bool waitShown = false;
        w.grid().scrollToBottom();
        w.grid().viewport()->repaint();
        const auto noticeShown = [&] {
            waitShown = waitShown || w.frontName() == "lockWait";
            const QWidget* notice = w.tryFind("refusedRows");
            return notice && notice->isVisible();
        };
        QVERIFY(QTest::qWaitFor(noticeShown, patienceMs));
        QCOMPARE(w.gridColumn().last(), "…");
        holder.write("COMMIT;\n.quit\n");
        holder.remainingLines();
        QVERIFY(
            QTest::qWaitFor([&] { return w.gridColumn().last() == "КА 099" && !noticeShown(); }, patienceMs));
        QVERIFY(!waitShown);
        QVERIFY(w.takeMessages().isEmpty());
    }

    // From the first look into the database on.
    void waitAtStartIsShownToo()
    {
        Workstation late;
        ChildProcess holder;
        holder.start("sqlite3", {"-init", "/dev/null", "-batch", late.dataFolder() + "dorve.dbc"});
        holder.write("BEGIN EXCLUSIVE; SELECT 'held';\n");
        QCOMPARE(holder.nextLine(), "held");
        late.on("lockWait", [&] { late.click("Отмена"); });
        QCOMPARE(late.start(), Application::Start::Failed);
        QVERIFY(late.takeMessages().join('\n').contains("база данных занята другим рабочим местом"));
    }

    // A list left open on one workstation shows, as soon as it can, what another has restored: the restored
    // rows, on the same counterparty, in the restored colours.
    void restoreOnAnotherWorkstationIsShownAtOnce()
    {
        Workstation w;
        for (const char* name : {"Альфа", "Бета", "Гамма"})
            w.addCounterparty(name);
        constexpr Colour kept = 0x00FF00;
        w.database().first(nast).write({{nast.svtt8, kept}});
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        w.addCounterparty("Аврора");
        w.database().first(nast).write({{nast.svtt8, 0x0000FF}});
        w.start();
        QCOMPARE(w.gridColumn(), QStringList({"Аврора", "Альфа", "Бета", "Гамма"}));
        w.clickCell(2);
        restoreInAnotherProcess(w);
        QVERIFY(QTest::qWaitFor([&] { return w.gridColumn() == QStringList({"Альфа", "Бета", "Гамма"}); }));
        QCOMPARE(w.gridColumn().at(w.currentRow()), "Бета");
        QCOMPARE(w.state().svt7, kept);
        QCOMPARE(w.state().nomrec, w.grid().current()->number());
    }

    // A cell being edited keeps its editor and its text while the list is read again; writing it is refused,
    // as the record is gone, until Esc gives the text up.
    void cellBeingEditedOutlivesARestore()
    {
        struct Case {
            const char* name;
            std::function<void(Workstation&)> startEditing;
            const char* box;
            const char* typed;
            QStringList restoredColumn;
            int restoredRow;
            std::function<QStringList(Database&)> stored;
        };
        const Case cases[] = {
            {"journal",
             [](Workstation& w) {
                 w.click("Редактировать");
                 w.clickCell(2);
             },
             "namek",
             "Омега",
             {"Альфа", "Бета"},
             1,
             [](Database& database) { return storedTexts(database, liveCounterparties(), prdspka.namek); }},
            {"contracts",
             [](Workstation& w) {
                 w.clickCell(1);
                 w.click("Изменить карточку КА");
                 w.click("Договоры Контрагента");
                 QCOMPARE(w.gridColumn(), QStringList({"Д-1", "Д-2", "Д-3"}));
                 w.clickCell(1);
             },
             "ndog",
             "77",
             {"Д-1", "Д-2"},
             1,
             [](Database& database) { return storedTexts(database, dogo, dogo.ndog); }},
        };
        for (const Case& tried : cases) {
            qInfo("%s", tried.name);
            Workstation w;
            const qint64 owner = w.addCounterparty("Альфа")[prdspka.npor];
            w.addCounterparty("Бета");
            for (const char* number : {"Д-1", "Д-2"})
                appendContract(w.database(), *w.owner(owner)).write({{dogo.ndog, number}});
            backUpBeforeChanges(w);
            const QStringList restored = tried.stored(w.database());
            w.addCounterparty("Аврора");
            appendContract(w.database(), *w.owner(owner)).write({{dogo.ndog, "Д-3"}});
            w.start();
            QCOMPARE(w.gridColumn(), QStringList({"Аврора", "Альфа", "Бета"}));
            tried.startEditing(w);
            w.type(tried.typed);
            QCOMPARE(w.text(tried.box), tried.typed);

            QVERIFY(restoredOnAnotherWorkstation(w));
            w.settle();
            QCOMPARE(w.takeMessages(), QStringList());
            const QWidget* editor = w.tryFind(tried.box);
            QVERIFY(editor && editor->hasFocus());
            QCOMPARE(w.text(tried.box), tried.typed);

            w.press(Qt::Key_Return);
            QCOMPARE(
                w.takeMessages(),
                QStringList("Этой записи больше нет: она удалена или заменена с другого рабочего места.\n\n"
                            "Набранный текст остался в поле. Чтобы отказаться от него, нажмите в этом поле "
                            "Esc."));
            QCOMPARE(w.text(tried.box), tried.typed);
            QCOMPARE(tried.stored(w.database()), restored);

            w.press(Qt::Key_Escape);
            QVERIFY(w.tryFind(tried.box) == nullptr);
            QTRY_COMPARE(w.gridColumn(), tried.restoredColumn);
            QCOMPARE(w.currentRow(), tried.restoredRow);
            QCOMPARE(tried.stored(w.database()), restored);
        }
    }

    // The count and the records of an export follow a restore while its settings screen waits for the user.
    void exportSettingsFollowARestore()
    {
        const RecordedPrograms programs({"soffice"});
        Workstation w;
        for (const char* name : {"Альфа", "Бета", "Гамма"})
            w.addCounterparty(name);
        w.database().first(nast).write({{nast.kl9, true}});
        for (int number = 2; number <= 31; ++number)
            w.database().first(nastot12).write({{nastot12.n(number), false}});
        backUpBeforeChanges(w);
        w.addCounterparty("Аврора");
        w.start();
        w.menu("Экспорт в OO Calc");
        w.click("Юридические лица");
        w.on("uotkont01", [&] {
            QCOMPARE(w.text("Количество"), "4");
            QVERIFY(restoredOnAnotherWorkstation(w));
            QCOMPARE(w.text("Количество"), "3");
            w.click("В OO Calc");
            QCOMPARE(w.takeMessages(), QStringList("Идет формирование отчета..."));
            w.click("Выход");
        });
        w.click("Далее");
        QTRY_COMPARE(programs.starts("soffice").size(), 1);
        QCOMPARE(rowsOf(readSheet(programs.starts("soffice").front().back())).mid(2),
                 QStringList({"Краткое Наименование КА", "Альфа", "Бета", "Гамма"}));
    }

    // A report being looked through when another workstation restores is made again from the restored data.
    void previewOfAReportFollowsARestore()
    {
        Workstation w;
        for (const char* name : {"Альфа", "Бета"})
            w.addCounterparty(name);
        backUpBeforeChanges(w);
        w.addCounterparty("Аврора");
        w.start();
        const QString pdf = w.outside("journal.pdf");
        w.on("jourka", [&] { QVERIFY(restoredOnAnotherWorkstation(w)); });
        w.on("jourka", [&] {
            w.printInto(pdf);
            w.click("Печать");
            w.click("Выход");
        });
        w.click("Печать Журнала");
        const QString printed = pdfPages(pdf).join(' ');
        QVERIFY2(printed.contains("Альфа") && printed.contains("Бета") && !printed.contains("Аврора"),
                 qUtf8Printable(printed));
        QCOMPARE(w.takeMessages(), QStringList());
    }

    // A modal list, opened from a card, follows a restore while it waits for the user.
    void employeesOfACardFollowARestore()
    {
        Workstation w;
        const qint64 owner = w.addCounterparty("Альфа")[prdspka.npor];
        for (const char* name : {"Иванов", "Петров"})
            appendEmployee(w.database(), *w.owner(owner), "Альфа").write({{sot.fam, name}});
        backUpBeforeChanges(w);
        appendEmployee(w.database(), *w.owner(owner), "Альфа").write({{sot.fam, "Сидоров"}});
        w.start();
        w.click("Изменить карточку КА");
        w.on("ksot", [&] {
            QCOMPARE(w.gridColumn(), QStringList({"Иванов", "Петров", "Сидоров"}));
            QVERIFY(restoredOnAnotherWorkstation(w));
            QCOMPARE(w.gridColumn(), QStringList({"Иванов", "Петров"}));
            QCOMPARE(storedTexts(w.database(), employeesOf(*w.owner(owner)), sot.fam), w.gridColumn());
            w.click("Выход");
        });
        w.click("Сотрудники");
        // The card has followed its counterparty too.
        QCOMPARE(w.frontName(), "kartka");
        QCOMPARE(w.takeMessages(), QStringList());
    }

    void openScreensBlockNobody()
    {
        Workstation w;
        {
            // More than a list fetches at once, so that a statement left open would have rows to come.
            Transaction filling = w.database().transaction();
            for (int number = 0; number < 600; ++number)
                w.addCounterparty("Ромашка");
            filling.commit();
        }
        QStringList tried;
        const auto takeTheWholeDatabase = [&] {
            askSqliteShell(w.dataFolder(), "BEGIN EXCLUSIVE; UPDATE lastn11 SET pn = pn + 1; COMMIT");
            tried << w.frontName();
        };
        w.start();
        takeTheWholeDatabase();
        for (const auto& [dialog, command] :
             {std::pair("jourka", "Печать Журнала"), {"vvspka", "Добавить КА"}}) {
            w.on(dialog, [&] {
                takeTheWholeDatabase();
                w.closeFront();
            });
            w.click(command);
        }
        w.click("Изменить карточку КА");
        w.fill("ИНН", "77");
        takeTheWholeDatabase();
        w.click("Договоры Контрагента");
        w.click("Добавить пункт");
        w.type("15");
        takeTheWholeDatabase();
        QCOMPARE(tried, QStringList({"predspkk", "jourka", "vvspka", "kartka", "spdog"}));
    }

    // A list left open on a counterparty that is no longer there refuses every command, and never shows the
    // items of the counterparty that takes its number afterwards: a restore takes it away, before anyone has
    // its number or after a new counterparty has taken it and given it items; or it is deleted elsewhere.
    void listsOfAGoneCounterpartyRefuseEverything_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("gone");
        for (const char* list : {"spdog", "spustav", "ksot"}) {
            for (const char* gone : {"restored away", "number taken", "deleted"})
                QTest::addRow("%s, %s", list, gone) << list << gone;
        }
    }

    void listsOfAGoneCounterpartyRefuseEverything()
    {
        QFETCH(QString, list);
        QFETCH(QString, gone);
        const QString& deleted = deletedElsewhere;
        const RecordedPrograms desktop({"xdg-open"});
        Workstation w;
        w.addCounterparty("Альфа");
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        const Record beta = w.addCounterparty("Бета");
        QCOMPARE(beta[prdspka.npor], 2);
        addItems(w, 2, "Бета");
        w.start();
        w.clickCell(1);
        const bool modal = list == "ksot";

        const auto work = [&] {
            QCOMPARE(w.frontName(), list);
            QCOMPARE(w.grid().records().size(), 1);
            QStringList expected = storedItems(w.database(), 2);
            QMap<QString, QByteArray> files = attachedFiles(w.dataFolder());
            QStringList refusals{deleted};
            if (gone == "deleted") {
                beta.remove();
            } else {
                restoreInAnotherProcess(w);
                QTRY_VERIFY(w.grid().records().empty());
                // The card beneath a register or its employees says so once.
                QCOMPARE(w.takeMessages(), list == "spdog" ? QStringList() : QStringList(restoredAway));
                refusals = {restoredAway};
                expected.clear();
                files.clear();
            }
            if (gone == "number taken") {
                QCOMPARE(w.addCounterparty("Гамма")[prdspka.npor], 2);
                addItems(w, 2, "Гамма");
                expected = storedItems(w.database(), 2);
                files = attachedFiles(w.dataFolder());
            }

            QStringList commands{"Добавить пункт", "Просмотр", "Вставить фото", "Удалить файл",
                                 "Удалить пункт"};
            if (list == "spdog")
                commands = {"Добавить пункт", "Просмотр договора", "Вставить Текст Договора", "Удалить файл",
                            "Удалить пункт"};
            else if (modal)
                commands = {"Добавить", "Удалить"};
            for (const QString& command : commands) {
                w.click(command);
                const QStringList messages = w.takeMessages();
                QVERIFY2(messages.size() == 1 && refusals.contains(messages.front()),
                         qPrintable(command + ": " + messages.join(" | ")));
            }
            if (gone == "deleted") {
                w.clickCell(0, list == "spdog" ? 2 : 1);
                w.type("x");
                w.press(Qt::Key_Return);
                const QStringList messages = w.takeMessages();
                QVERIFY2(messages.size() == 1 && messages.front().startsWith(deleted),
                         qPrintable(messages.join(" | ")));
                w.press(Qt::Key_Escape);
            } else {
                QVERIFY(w.grid().records().empty());
            }
            QCOMPARE(storedItems(w.database(), 2), expected);
            QCOMPARE(attachedFiles(w.dataFolder()), files);
            QVERIFY(desktop.starts("xdg-open").isEmpty());
            QVERIFY(w.takeMessages().isEmpty());
        };
        if (list == "spdog") {
            w.click("Договоры Контрагента");
            work();
        } else {
            w.click("Изменить карточку КА");
            if (modal) {
                w.on("ksot", [&] {
                    work();
                    w.closeFront();
                });
                w.click("Сотрудники");
                // What the card beneath says of its own record is another matter.
                w.takeMessages();
            } else {
                w.click("Устав");
                work();
            }
        }
    }

    // A restore takes the counterparty of an open register away while a command of that register waits for
    // the user in its file chooser, and a new counterparty takes the number and gets items before the chooser
    // is left. The register has followed the restore meanwhile: it never lists, opens, clears or deletes the
    // newcomer's items.
    void listOfACounterpartyRestoredAwayWhileItsCommandWaitsForTheUserStaysGone()
    {
        const RecordedPrograms desktop({"xdg-open"});
        Workstation w;
        w.addCounterparty("Альфа");
        backUpBeforeChanges(w);
        w.addCounterparty("Бета");
        addItems(w, 2, "Бета");
        w.start();
        w.clickCell(1);
        w.click("Изменить карточку КА");
        w.click("Устав");
        QCOMPARE(w.gridColumn(1), QStringList{"Бета"});
        QStringList expected;
        QMap<QString, QByteArray> files;
        w.on("QFileDialog", [&] {
            QVERIFY(restoredOnAnotherWorkstation(w));
            QCOMPARE(w.addCounterparty("Гамма")[prdspka.npor], 2);
            addItems(w, 2, "Гамма");
            expected = storedItems(w.database(), 2);
            files = attachedFiles(w.dataFolder());
            w.closeFront();
        });
        w.click("Вставить фото");
        // The card beneath says so once.
        QCOMPARE(w.takeMessages(), QStringList(restoredAway));
        QCOMPARE(w.gridColumn(1), QStringList());
        for (const char* command : {"Просмотр", "Удалить файл", "Удалить пункт", "Добавить пункт"}) {
            w.answer("Да");
            w.click(command);
            QCOMPARE(w.takeMessages(), QStringList(restoredAway));
        }
        QCOMPARE(storedItems(w.database(), 2), expected);
        QCOMPARE(attachedFiles(w.dataFolder()), files);
        QVERIFY(desktop.starts("xdg-open").isEmpty());
    }

    // Another workstation may give the number to a new counterparty before this one notices the restore: the
    // newcomer is not taken for the counterparty that the restore took away.
    void newcomerWithTheNumberIsNotTakenForTheRestoredCounterparty()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        w.addCounterparty("Бета");
        addItems(w, 2, "Бета");
        const std::shared_ptr<Owner> beta = w.owner(2);
        restoreInAnotherProcess(w);
        QCOMPARE(w.addCounterparty("Гамма")[prdspka.npor], 2);
        addItems(w, 2, "Гамма");
        beta->followRestore();
        QVERIFY_THROWS_EXCEPTION(OwnerGone, beta->confirm());
        QCOMPARE(w.database().count(documentsOf(dogo, *beta)), 0);
        QCOMPARE(w.database().count(employeesOf(*beta)), 0);
    }

    // Of two restores that an owner has not followed, the first may have given the number to a newcomer that
    // the second brought back: the owner does not guess, and says why.
    void ownerThatMissedTwoRestoresDoesNotGuess()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        addItems(w, 2, "Бета");
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        const std::shared_ptr<Owner> beta = w.owner(2);
        for (int time = 0; time < 2; ++time) {
            restoreInAnotherProcess(w);
        }
        QString refusal;
        try {
            beta->confirm(Doing::Reading);
        } catch (const OwnerGone& gone) {
            refusal = gone.message();
        }
        QCOMPARE(refusal,
                 "Этого контрагента не узнать в данных: пока окно было открыто, они не раз восстановлены "
                 "из копий с другого рабочего места. Закройте это окно.");
        QCOMPARE(w.database().count(documentsOf(dogo, *beta)), 0);
        QCOMPARE(w.database().count(documentsOf(dogo, *w.owner(2))), 1);
    }

    // What a dialog chooses for a counterparty that a restore takes away while the dialog is open is refused,
    // and written nowhere: the black list and the bank of its card.
    void choiceForACounterpartyRestoredAwayIsRefused_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("black list") << QString("vvchs");
        QTest::newRow("bank") << QString("spspbank");
    }

    void choiceForACounterpartyRestoredAwayIsRefused()
    {
        QFETCH(QString, dialog);
        Workstation w;
        w.addCounterparty("Альфа");
        appendBank(w.database()).write({{spbank.nam, "Ёж-банк"}, {spbank.bik, "044525225"}});
        backUpBeforeChanges(w);
        w.addCounterparty("Бета");
        w.start();
        w.clickCell(1);
        w.on(dialog, [&] {
            QVERIFY(restoredOnAnotherWorkstation(w));
            if (dialog == "vvchs") {
                w.fill("Причина внесения в черный список", "Долг");
                w.click("В Черный Список");
            } else {
                w.click("Ввод");
            }
            // The card beneath the bank book has said so once already.
            const QStringList messages = w.takeMessages();
            QVERIFY2(messages.size() == (dialog == "vvchs" ? 1 : 2) &&
                         std::ranges::all_of(messages,
                                             [](const QString& message) {
                                                 return message.startsWith(
                                                     "Этого контрагента больше нет в данных: они "
                                                     "восстановлены из копии с другого рабочего места. "
                                                     "Закройте это окно.");
                                             }),
                     qUtf8Printable(messages.join(" | ")));
            // The reason stays in its box until it is given up.
            if (dialog == "vvchs")
                w.press(Qt::Key_Escape);
            w.closeFront();
        });
        if (dialog == "vvchs") {
            w.click("В Черный Список");
        } else {
            w.click("Изменить карточку КА");
            w.click("Наименование банка");
        }
        QCOMPARE(w.takeMessages(), QStringList());
        const std::vector<Row> stored = w.database().read(Query(prdspka));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.front()[prdspka.namek], "Альфа");
        QVERIFY(!stored.front()[prdspka.chs]);
        QCOMPARE(stored.front()[prdspka.oschs], "");
        QCOMPARE(stored.front()[prdspka.bik], "");
    }

    // A restore that keeps the counterparty comes while "Добавить пункт" waits for the lock: the item goes
    // under the restored counterparty, before the list has looked.
    void addThatWaitedThroughARestoreGoesUnderTheKeptCounterparty()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        addItems(w, 2, "первый");
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        w.database().append(dogo, {{dogo.nnn, 2}, {dogo.dopn, 2}, {dogo.ndog, "второй"}});
        w.start();
        w.clickCell(1);
        w.click("Договоры Контрагента");
        QCOMPARE(w.gridColumn(), QStringList({"первый", "второй"}));
        LockHolder holder(w.dataFolder(), "BEGIN EXCLUSIVE;");
        w.on("lockWait", [&] {
            holder.letGo();
            // Another workstation restores before this one gets the lock.
            restore(w.database(), w.dataFolder(), w.outside("Архив/kbackup/"), noProgress);
        });
        w.click("Добавить пункт");
        QCOMPARE(w.takeMessages(), QStringList());
        QCOMPARE(storedTexts(w.database(), documentsOf(dogo, *w.owner(2)), dogo.ndog),
                 QStringList({"первый", ""}));
        QTRY_COMPARE(w.gridColumn(), QStringList({"первый", ""}));
    }

    // An add that meets another workstation's restore, whether it waits for the restore itself, waits for
    // another holder while the restore comes, or comes before the list has looked, numbers the item among the
    // restored ones: it takes a number that none of them holds, also where the restored rows stand out of the
    // order of their numbers, and its file replaces none of theirs.
    void addMeetingARestoreTakesAFreeNumber_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("outOfOrder");
        for (const char* list : {"spustav", "spdog"}) {
            for (const char* when : {"during", "after a wait", "right after"})
                QTest::addRow("%s, %s", list, when) << list << when << false;
            QTest::addRow("%s, out of order", list) << list << "right after" << true;
        }
    }

    void addMeetingARestoreTakesAFreeNumber()
    {
        QFETCH(QString, list);
        QFETCH(QString, when);
        QFETCH(bool, outOfOrder);
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        for (const qint64 number : outOfOrder ? QList<qint64>{2, 1} : QList<qint64>{1, 2})
            addItems(w, 2, number == 1 ? "первый" : "второй", number);
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        const QStringList restoredItems = storedItems(w.database(), 2);
        const QMap<QString, QByteArray> restoredFiles = attachedFiles(w.dataFolder());
        w.start();
        w.clickCell(1);
        if (list == "spustav") {
            w.click("Изменить карточку КА");
            w.click("Устав");
        } else {
            w.click("Договоры Контрагента");
        }
        QCOMPARE(w.frontName(), list);
        QCOMPARE(w.grid().records().size(), 2);

        const QStringList restoring{"--restore", w.dataFolder(), w.outside("Архив/kbackup/")};
        ChildProcess other;
        std::optional<LockHolder> holder;
        if (when == "during") {
            other.startAnotherSelf(QStringList{"--restore-pausing"} + restoring.mid(1));
            QCOMPARE(other.nextLine(), "restoring");
            w.on("lockWait", [&] {
                other.write("\n");
                other.remainingLines();
            });
        } else if (when == "after a wait") {
            holder.emplace(w.dataFolder(), "BEGIN EXCLUSIVE;");
            w.on("lockWait", [&] {
                holder->letGo();
                other.startAnotherSelf(restoring);
                other.remainingLines();
            });
        } else {
            other.startAnotherSelf(restoring);
            other.remainingLines();
        }
        w.click("Добавить пункт");
        const QString picked = userFileNamed(w, list == "spdog" ? "текст.docx" : "скан.jpg");
        w.chooseFile(picked);
        w.click(list == "spdog" ? "Вставить Текст Договора" : "Вставить фото");

        QStringList expected = restoredItems;
        QMap<QString, QByteArray> files = restoredFiles;
        if (list == "spdog") {
            expected.insert(2, "договор 3  dog2s3.docx 0");
            files["dog2s3.docx"] = "новый";
        } else {
            expected.insert(4, "устав 3  file2s3.jpg 0");
            files["file2s3.jpg"] = "новый";
        }
        QCOMPARE(storedItems(w.database(), 2), expected);
        QCOMPARE(attachedFiles(w.dataFolder()), files);
        QTRY_COMPARE(w.grid().records().size(), 3);
    }

    // The restored data hold the counterparty of an open list: the list shows its restored items, and what is
    // added goes among them.
    void listOfACounterpartyThatARestoreKeepsFollowsIt()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        addItems(w, 1, "первый");
        backUp(w.database(), w.dataFolder(), w.outside("Архив"));
        w.database().append(dogo, {{dogo.nnn, 1}, {dogo.dopn, 2}, {dogo.ndog, "второй"}});
        w.start();
        w.click("Договоры Контрагента");
        QCOMPARE(w.gridColumn(), QStringList({"первый", "второй"}));
        restoreInAnotherProcess(w);
        QTRY_COMPARE(w.gridColumn(), QStringList{"первый"});
        w.click("Добавить пункт");
        w.type("третий");
        w.press(Qt::Key_Return);
        QCOMPARE(w.gridColumn(), QStringList({"первый", "третий"}));
        QCOMPARE(storedItems(w.database(), 1),
                 QStringList({"договор 1 первый dog1s1.docx 0", "договор 2 третий  0",
                              "устав 1 первый file1s1.jpg 0", "сотрудник 1 первый 0"}));
        QVERIFY(w.takeMessages().isEmpty());
    }
    // What a screen prints of a counterparty that is gone, as a report or as a Writer document, is refused:
    // never made of the counterparty that took its number after a restore, nor of an empty list as if all
    // were well.
    void printsOfAGoneCounterpartyAreRefused_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<bool>("document");
        for (const char* screen : {"kartka", "spdog", "ksot"}) {
            for (const char* gone : {"number taken", "deleted"}) {
                QTest::addRow("%s, %s, report", screen, gone) << screen << gone << false;
                if (screen != std::string_view("ksot"))
                    QTest::addRow("%s, %s, document", screen, gone) << screen << gone << true;
            }
        }
    }

    void printsOfAGoneCounterpartyAreRefused()
    {
        QFETCH(QString, screen);
        QFETCH(QString, gone);
        QFETCH(bool, document);
        const RecordedPrograms office({"soffice"});
        Workstation w;
        w.addCounterparty("Альфа");
        backUpBeforeChanges(w);
        const Record beta = w.addCounterparty("Бета", Kind::Legal, {{prdspka.inn, "7701"}});
        addItems(w, 2, "Бета");
        w.start();
        w.clickCell(1);
        w.click("Изменить карточку КА");
        const QString command = screen == "kartka"  ? "Печать Карточки"
                                : screen == "spdog" ? "Печать списка договоров"
                                                    : "Печать";
        const auto print = [&] {
            QCOMPARE(w.frontName(), screen);
            QStringList refusals{deletedElsewhere};
            if (gone == "deleted") {
                beta.remove();
            } else {
                // The newcomer takes the number before this workstation notices the restore.
                QVERIFY(restoredOnAnotherWorkstation(w, [&] {
                    QCOMPARE(w.addCounterparty("Новый", Kind::Legal, {{prdspka.inn, "7702"}})[prdspka.npor],
                             2);
                    addItems(w, 2, "Новый");
                }));
                // The card, here or beneath the list, says so once.
                QCOMPARE(w.takeMessages(), screen == "spdog" ? QStringList() : QStringList(restoredAway));
                refusals = {restoredAway};
            }
            const QStringList items = storedItems(w.database(), 2);
            if (document) {
                w.state().oof = Office::OpenOffice;
                w.find<QCheckBox>("officeBox").setChecked(true);
            }
            // A preview or a print dialog that opened would fail the test.
            w.click(command);
            QCOMPARE(w.takeMessages(), refusals);
            QCOMPARE(storedItems(w.database(), 2), items);
            QVERIFY(office.starts("soffice").isEmpty());
        };
        if (screen == "ksot") {
            w.on("ksot", [&] {
                print();
                w.closeFront();
            });
            w.click("Сотрудники");
            // The card beneath, woken, finds its record deleted; one a restore took away has said so.
            QCOMPARE(w.takeMessages(), gone == "deleted" ? QStringList(deletedElsewhere) : QStringList());
        } else {
            if (screen == "spdog")
                w.click("Договоры Контрагента");
            print();
        }
        QCOMPARE(w.takeMessages(), QStringList());
    }

    // A history list left open across a restore that takes its counterparty away, a newcomer under its number
    // and another backup and restore lists nothing of the newcomer's, and deletes none of it.
    void historyOfACounterpartyRestoredAwayNeverTurnsToTheNewcomer()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        backUpBeforeChanges(w);
        const Record beta = w.addCounterparty("Бета");
        appendSnapshot(beta, snapshotFields({}), {});
        w.start();
        w.clickCell(1);
        w.click("История");
        QCOMPARE(w.gridColumn(), QStringList({"Бета"}));
        QVERIFY(restoredOnAnotherWorkstation(w));
        QTRY_COMPARE(w.gridColumn(), QStringList());

        const Record newcomer = w.addCounterparty("Новый");
        QCOMPARE(newcomer[prdspka.npor], 2);
        appendSnapshot(newcomer, snapshotFields({}), {});
        backUpBeforeChanges(w);
        QVERIFY(restoredOnAnotherWorkstation(w));
        w.settle();
        QCOMPARE(w.gridColumn(), QStringList());
        w.answer("Да");
        w.click("Удалить КА");
        QCOMPARE(w.takeMessages(), QStringList(restoredAway));
        QCOMPARE(storedTexts(w.database(), allSnapshots(), prdspka.namek), QStringList({"Новый"}));
        QCOMPARE(storedTexts(w.database(), liveCounterparties(), prdspka.namek),
                 QStringList({"Альфа", "Новый"}));
    }

    // A counterparty renamed before the backup is the same one after its restore: an open list goes on with
    // its items, and adds among them.
    void counterpartyRenamedBeforeTheBackupIsFollowed()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        const Record beta = w.addCounterparty("Бета");
        for (const char* number : {"Д-1", "Д-2"})
            appendContract(w.database(), *w.owner(2)).write({{dogo.ndog, number}});
        w.start();
        w.clickCell(1);
        w.click("Договоры Контрагента");
        QCOMPARE(w.gridColumn(), QStringList({"Д-1", "Д-2"}));
        beta.write({{prdspka.namek, "Бета-Плюс"}}); // on another workstation
        backUpBeforeChanges(w);
        QVERIFY(restoredOnAnotherWorkstation(w));
        QCOMPARE(w.gridColumn(), QStringList({"Д-1", "Д-2"}));
        w.click("Добавить пункт");
        w.type("Д-3");
        w.press(Qt::Key_Return);
        QCOMPARE(w.takeMessages(), QStringList());
        QCOMPARE(w.gridColumn(), QStringList({"Д-1", "Д-2", "Д-3"}));
        QCOMPARE(storedItems(w.database(), 2),
                 QStringList({"договор 1 Д-1  0", "договор 2 Д-2  0", "договор 3 Д-3  0"}));
    }

    // A card open across a restore goes on with its counterparty, and stores what was typed; where the
    // counterparty is gone, it says so once, gives the typing up and closes as a card does.
    void cardFollowsARestore_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("counterparty kept") << true;
        QTest::newRow("counterparty gone") << false;
    }

    void cardFollowsARestore()
    {
        QFETCH(bool, kept);
        Workstation w;
        w.addCounterparty("Альфа");
        appendBank(w.database()).write({{spbank.nam, "Ёж-банк"}, {spbank.bik, "044525225"}});
        if (kept)
            w.addCounterparty("Бета");
        backUpBeforeChanges(w);
        if (!kept)
            w.addCounterparty("Бета");
        w.start();
        w.clickCell(1);
        w.click("Изменить карточку КА");
        w.fill("ИНН", "7701");
        QVERIFY(restoredOnAnotherWorkstation(w));
        w.settle();
        if (kept) {
            QCOMPARE(w.takeMessages(), QStringList());
            QCOMPARE(w.text("ИНН"), "7701");
            w.press(Qt::Key_Tab);
            w.fill("КПП", "770101001");
            // The books that the card opens write into the same record.
            w.on("spspbank", [&] { w.click("Ввод"); });
            w.click("Наименование банка");
            w.click("Ввод");
            QCOMPARE(w.takeMessages(), QStringList());
            QCOMPARE(w.frontName(), "predspkk");
            const std::vector<Row> stored =
                w.database().read(allRecordsOf(2), {&prdspka.inn, &prdspka.kpp, &prdspka.bik});
            QCOMPARE(stored.size(), 2);
            for (const Row& row : stored)
                QCOMPARE(row[prdspka.inn], "7701");
            QCOMPARE(stored.front()[prdspka.kpp], "770101001");
            QCOMPARE(stored.front()[prdspka.bik], "044525225");
        } else {
            QCOMPARE(w.takeMessages(), QStringList(restoredAway));
            QCOMPARE(w.text("ИНН"), "");
            w.press(Qt::Key_Tab);
            w.closeFront();
            QCOMPARE(w.openScreens(), QStringList());
            QCOMPARE(w.takeMessages(), QStringList());
            QCOMPARE(storedTexts(w.database(), Query(prdspka), prdspka.namek), QStringList({"Альфа"}));
        }
    }

    // A view card of a snapshot finds it again among the restored ones, and prints its counterparty's.
    void viewCardOfASnapshotFollowsARestore()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        const Record beta = w.addCounterparty("Бета", Kind::Legal, {{prdspka.inn, "7701"}});
        appendSnapshot(beta, snapshotFields({}), {});
        beta.write({{prdspka.inn, "7702"}});
        appendSnapshot(beta, snapshotFields({}), {});
        backUpBeforeChanges(w);
        w.start();
        w.clickCell(1);
        w.click("История");
        w.clickCell(1);
        w.click("Карточка Контрагента");
        QCOMPARE(w.text("ИНН"), "7702");
        QVERIFY(restoredOnAnotherWorkstation(w));
        w.settle();
        QCOMPARE(w.takeMessages(), QStringList());
        QCOMPARE(w.state().nomrec, w.database().list(snapshotsOf(2)).at(1));
        const QString pdf = w.outside("card.pdf");
        w.find<QCheckBox>("previewBox").setChecked(false);
        w.printInto(pdf);
        w.click("Печать Карточки");
        QCOMPARE(w.takeMessages(), QStringList());
        const QString printed = pdfPages(pdf).join(' ');
        QVERIFY2(printed.contains("ИНН 7702") && printed.contains("ИНН 7701"), qUtf8Printable(printed));
        w.click("Выход");
        QCOMPARE(w.gridColumn(), QStringList({"Бета", "Бета"}));
        QCOMPARE(w.currentRow(), 1);
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && argv[1] == std::string_view("--work")) {
        work(argv[2], argv[3]);
        return 0;
    }
    if (argc == 4 && argv[1] == std::string_view("--restore")) {
        restoreElsewhere(argv[2], argv[3]);
        return 0;
    }
    if (argc == 4 && argv[1] == std::string_view("--restore-pausing")) {
        restoreElsewhere(argv[2], argv[3], true);
        return 0;
    }
    const QApplication application(argc, argv);
    SharingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sharing_test.moc"
