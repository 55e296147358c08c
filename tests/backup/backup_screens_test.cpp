/*
 * Drives backup and restore through the menu as a user would and compares the messages word for
 * word. An errand passes a start message, then a folder dialog, then the work itself, and what the
 * program said is collected at the end. The tests then look at the journal, the database or the
 * folders to see that the messages were true. They cover paths typed oddly, older and foreign
 * table files, refusals, damaged data and a restore that was cut short.
 */
#include "backup/document_swap.h"
#include "backup/installation.h"
#include "harness/workstation.h"

using namespace selvinor;

namespace {

// The entry text also decides which folder dialog runErrand expects.
const QString backupEntry = "Резервное копирование";
const QString restoreEntry = "Восстановление из резервной копии/предыдущей версии";
const QString begun = "Начато архивирование базы в папку \\kbackup\\";

// Goes through the start message and the folder dialog; returns what the program said.
QStringList runErrand(Workstation& w, const QString& entry, const QString& folder)
{
    w.menu(entry);
    // What to do in the dialog is arranged beforehand, because the dialog opens within the click
    // on the start message that follows.
    w.on(entry == backupEntry ? "pred4" : "za1", [&] {
        w.fill("put", folder);
        w.click("Далее");
    });
    w.click("Далее");
    return w.takeMessages();
}

} // namespace

class BackupScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Альфа is deleted and Бета added after the backup, so a journal with Альфа alone proves that
    // the restore replaced the data and did not merge them.
    void backupAndRestoreFromTheMenu()
    {
        Workstation w;
        const Record kept = w.addCounterparty("Альфа");
        w.start();
        // The blank in front and the backslash behind are kept in the stored path, yet the backup
        // must land in the folder itself.
        const QString typed = ' ' + w.outside("Архив") + '\\';
        QCOMPARE(runErrand(w, backupEntry, typed), QStringList({begun, "Архивирование базы завершено!"}));
        QCOMPARE(w.database().first(arput)[arput.put], typed);
        QVERIFY(w.openScreens().isEmpty());

        kept.remove();
        w.addCounterparty("Бета");
        // The folder above the backup holds no tables of its own and is refused; the kbackup
        // folder inside it is accepted.
        QCOMPARE(runErrand(w, restoreEntry, w.outside("Архив")),
                 {"В выбранной папке отсутствует информация!!!"});
        QCOMPARE(runErrand(w, restoreEntry, w.outside("Архив/kbackup/")), {"Перенос данных завершен!"});
        QVERIFY(w.openScreens().isEmpty());
        w.menu("Контрагенты");
        QCOMPARE(w.gridColumn(), {"Альфа"});
    }

#ifdef Q_OS_WIN
    // To Windows a bare "C:" means the current folder of that drive. That folder is made a data
    // folder here, so taking the letter literally would not give the message about missing
    // information.
    void bareDriveLetterIsTheRootAndNotTheWorkingFolder()
    {
        Installation other;
        // Declared after the installation, the guard runs before it is destroyed; Windows does not
        // delete a folder that is still the current one.
        const auto goBack = qScopeGuard([former = QDir::currentPath()] { QDir::setCurrent(former); });
        QVERIFY(QDir::setCurrent(other.pth));
        Workstation w;
        w.start();
        QCOMPARE(runErrand(w, restoreEntry, other.pth.left(2)),
                 {"В выбранной папке отсутствует информация!!!"});
    }
#endif

    void earlierVersionOpensInTheJournalTheCardAndTheLists()
    {
        Workstation w;
        w.start();
        QCOMPARE(runErrand(w, restoreEntry, sampleFolder()), {"Перенос данных завершен!"});
        w.menu("Контрагенты");
        // The row is looked up by name, so the test does not depend on the order of the journal.
        w.clickCell(int(w.gridColumn().indexOf("ООО \"Медснаб\"")));
        w.click("Карточка Контрагента");
        QCOMPARE(w.text("inn"), "0860913909");
        w.click("Договоры Контрагента");
        QCOMPARE(w.gridColumn().size(), 3);
    }

    void tableFilesOfOtherProgramsAreTakenOverAndWhatDidNotFitIsTold()
    {
        Workstation w;
        w.start();
        // The text fills 12 bytes: four letters, blanks up to the 11th and a last byte of 4. The
        // bit in _NullFlags says that the value is shorter than its field, so that last byte is
        // its length and the blanks do not belong to it.
        const QByteArray banks = tableFile(
            {{"NN", 'C', 3}, {"NAM", 'V', 12}, {"_NullFlags", '0', 1, 0, 5}},
            {{"1", QByteArray("\xC1\xE0\xED\xEA").leftJustified(11, ' ') + '\4', "\1"}}, '\xC9', '\x32');
        QByteArray contracts = tableFile({{"NNN", 'N', 3}, {"SDOG", 'C', 4}}, {{"1", "a"}, {"2", "b"}});
        // Byte 4 starts the record count in the header. It now says 1 although two rows follow;
        // both must be read and the difference told.
        contracts[4] = 1;
        putFiles(
            w.outside("old"),
            {{"DORVE.DBC", "0"},
             {"dorve.dct", ""},
             {"dorve.dcx", ""},
             {"prdspka.dbf", tableFile({{"NPOR", 'N', 3}, {"NAMEK", 'C', 10}},
                                       {{"1", "\x80\x8B\x9C\x94\x80"}, {"2", "\x81\x85\x92\x80"}}, '\0')},
             {"spbank.dbf", banks},
             {"sot.dbf", tableFile({{"IDD", 'N', 3}, {"DR", 'D', 8}}, {{"1", "20090230"}})},
             {"dogo.dbf", contracts}});

        const QStringList messages = runErrand(w, restoreEntry, w.outside("old"));
        // The list of remarks is written into the data folder, not into the folder that was
        // restored from.
        const QString file = QDir::toNativeSeparators(w.dataFolder() + "Замечания к восстановлению.txt");
        QCOMPARE(messages,
                 QStringList({"Перенос данных завершен!",
                              "Перенос данных завершен, но не все перенесено так, как было в файлах.\n\n"
                              "Даты, которых не бывает, оставлены пустыми (1):\n"
                              "sot, запись № 1, поле dr: «20090230»\n\n" +
                                  QDir::toNativeSeparators(w.outside("old/dogo.dbf")) +
                                  ": в заголовке файла указано записей: 1, а в нем их 2; прочитаны все 2.\n\n"
                                  "Список записан в файл " +
                                  file + '.'}));
        QVERIFY(QFileInfo(file).size() > 0);
        w.menu("Контрагенты");
        QCOMPARE(w.gridColumn(), QStringList({"АЛЬФА", "БЕТА"}));
        QCOMPARE(w.database().first(spbank)[spbank.nam], "Банк");
        QCOMPARE(w.database().count(dogo), 2);
    }

    // Both folders are blocked by the same file, once as the folder itself and once as its parent.
    // The message must name that file in either case, and no closing message may follow.
    void failureIsShownInsteadOfTheClosingMessage()
    {
        Workstation w;
        w.start();
        replaceFile(w.outside("file"), "");
        for (const QString& folder : {w.outside("file"), w.outside("file/below")}) {
            const QStringList unwritable = runErrand(w, backupEntry, folder);
            QCOMPARE(unwritable.size(), 2);
            QCOMPARE(unwritable.last(),
                     "Не удалось создать папку " + QDir::toNativeSeparators(folder) +
                         ": на месте папки находится файл " + QDir::toNativeSeparators(w.outside("file")) +
                         ". Переименуйте или удалите этот файл либо укажите другую папку.");
        }

        runErrand(w, backupEntry, w.outside("archive"));
        const QString container = w.outside("archive/kbackup/dorve.dbc");
        // The new size breaks the container of a backup that was whole, so the restore must report
        // it by its path.
        QFile::resize(container, 30000);
        const QStringList damaged = runErrand(w, restoreEntry, w.outside("archive/kbackup"));
        QCOMPARE(damaged.size(), 1);
        QVERIFY(damaged.last().contains("поврежден") &&
                damaged.last().endsWith(QDir::toNativeSeparators(container)));
    }

    // The first visit picks a folder and closes the dialog: nothing is backed up, but the box
    // keeps the path. On the second visit the picker is cancelled, which empties the box, so going
    // on is refused.
    void pickerFillsTheBoxAndAnEmptyOneIsRefused()
    {
        Workstation w;
        w.start();
        makeFolder(w.outside("picked"));
        w.menu(backupEntry);
        w.on("pred4", [&] {
            w.chooseFile(w.outside("picked"));
            w.click("Выбрать папку");
            w.closeFront();
        });
        w.click("Далее");
        // Closing the dialog must not start the backup.
        QVERIFY(QDir(w.outside("picked")).isEmpty());

        w.menu(backupEntry);
        w.on("pred4", [&] {
            QCOMPARE(w.text("put"), QDir::toNativeSeparators(w.outside("picked")));
            w.on("QFileDialog", [&] { w.closeFront(); });
            w.click("Выбрать папку");
            w.click("Далее");
            w.closeFront();
        });
        w.click("Далее");
        // The first 17 characters are exactly the opening sentence; the rest of the message is
        // left open.
        QCOMPARE(w.takeMessages().join(' ').left(17), "Папка не указана.");
        QCOMPARE(w.database().first(arput)[arput.put], "");
    }

    // The refusal comes straight from the menu, and the journal of this user stays the only open
    // screen.
    void restrictedUserIsRefusedTheRestore()
    {
        Workstation w;
        w.startAs("2а");
        w.menu(restoreEntry);
        QVERIFY(w.takeMessages().join(' ').contains("недоступно"));
        QCOMPARE(w.openScreens(), {"predspkkp"});
    }

    // The documents are swapped but the transaction is never committed, as if the program had died
    // between the two. The next start must take b.rtf away and leave a.pdf with its old contents.
    void startUndoesAnInterruptedRestore()
    {
        Workstation w;
        const Files before{{"a.pdf", "old"}};
        putFiles(w.dataFolder() + "kdoks", before);
        {
            const Transaction neverCommitted = w.database().transaction();
            swapDocuments(w.database(), w.dataFolder(),
                          {{"kdoks", {{"b.rtf", sampleFolder() + "/kdoks/dog1s1.rtf"}}, {"pdf"}}},
                          noProgress);
        }
        w.start();
        QCOMPARE(filesBelow(w.dataFolder() + "kdoks"), before);
    }
};

QTEST_MAIN(BackupScreensTest)
#include "backup_screens_test.moc"
