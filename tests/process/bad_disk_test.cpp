// What the user is told, and what is kept, when the disk is really full or its folders are closed for
// writing.

#include "backup/document_folders.h"
#include "backup/installation.h"
#include "harness/workstation.h"
#include "process/child_process.h"
#include "process/small_disk.h"

#include <QDirIterator>

using namespace selvinor;

namespace {

// Spans ten blocks, so that the room can also run out in the middle of a file. The filling tells
// the versions apart: '1' is in the backup, '2' is the current one, '3' is newly attached.
QByteArray scan(char filling)
{
    return QByteArray(qsizetype{10} * SmallDisk::blockSize, filling);
}

// The data folder and an older backup of it on one small disk, with the card open.
struct Scene {
    Scene()
    {
        // A restore makes the missing ones even if it fails later, which does no harm.
        for (const DocumentFolder& folder : documentFolders())
            makeFolder(w.dataFolder() + folder.name);
        w.database().first(arput).write({{arput.put, disk.path()}});
        w.database().first(arput1).write({{arput1.put, kbackup}});
        replaceFile(kdoks + "file1a1.jpg", scan('1'));
        // The backup is made between the two versions. Afterwards the data differ from it in a
        // document ('2' against '1') and in the telephone ("22" against none), so that a restore
        // has something to change in both.
        backUp(w.database(), w.dataFolder(), disk.path());
        replaceFile(kdoks + "file1a1.jpg", scan('2'));
        card.write({{prdspka.tel, "22"}});
        w.start();
        w.click("Изменить карточку КА");
    }

    // Every row, and every entry on the disk.
    QSet<QString> content() const
    {
        // The live database is compared by its integrity and by a hash of its content, not by its
        // bytes, which may differ although every row is the same.
        QSet<QString> lines{askSqliteShell(w.dataFolder(), "PRAGMA integrity_check"),
                            askSqliteShell(w.dataFolder(), ".sha3sum")};
        // Hidden entries are included, so that a journal or a draft left behind by a failed
        // attempt shows as a change.
        for (QDirIterator entries(disk.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDirIterator::Subdirectories);
             entries.hasNext();) {
            const QString path = entries.next();
            // Folders and the live database are listed with 0 in place of a hash: their presence
            // counts, their bytes do not.
            const bool isDocument = entries.fileInfo().isFile() && path != w.dataFolder() + "dorve.dbc";
            if (entries.fileName() != "ballast")
                lines << path + ' ' + QString::number(isDocument ? qHash(readFile(path)) : 0);
        }
        return lines;
    }

    // A file with new content shows up twice, with its old hash and with its new one; an added or
    // missing entry shows up once. Empty means that nothing has changed.
    QString changesSince(const QSet<QString>& before) const
    {
        const QSet<QString> now = content();
        return ((now - before) + (before - now)).values().join(", ");
    }

    // The file to attach is written anew at each attempt, even while the small disk is full or
    // closed, so it has to lie outside that disk.
    void attach(const QString& name)
    {
        replaceFile(w.outside(name), scan('3'));
        w.chooseFile(w.outside(name));
        w.click("Вставить");
    }

    void runErrand(const QString& entry, const QString& dialog)
    {
        w.menu(entry);
        w.on(dialog, [this] { w.click("Далее"); });
        w.click("Далее");
    }

    // What the program has said, but for the announcement that every backup begins with.
    QString said() { return w.takeMessages().filter(QRegularExpression("^(?!Начато)")).join(" | "); }

    // The order of these members matters: the workstation is built on the path of the disk, and
    // the rest on the workstation. Destruction runs the other way, so the disk goes last.
    SmallDisk disk;
    Workstation w{600, disk.path()};
    QString kdoks = w.dataFolder() + "kdoks/";
    QString kbackup = disk.path() + "/kbackup";
    Record card = w.addCounterparty("Ромашка", Kind::Legal, {{prdspka.file1, "file1a1.jpg"}});
};

// One thing the user does. The attempt is repeated on the same scene after a failure, so it has to
// work from whatever state a refused attempt leaves.
struct Task {
    const char* name;
    void (*attempt)(Scene&);
    bool (*isDone)(Scene&);
    // Everything said() returns after a success. It is empty for tasks that succeed silently, so
    // for these any message at all counts as a failure.
    QString closingMessage;
    int blocksAtOnce = 1; // by how much a short run widens the room between two attempts
};

const Task tasks[] = {
    {"typing",
     [](Scene& s) {
         // Typed once: after a failure the text has to be in its box still.
         if (s.w.text("ИНН").isEmpty())
             s.w.fill("ИНН", "777");
         // Once the text is in its box, this key is the whole attempt.
         s.w.press(Qt::Key_Tab);
     },
     [](Scene& s) { return s.card[prdspka.inn] == "777"; }},
    {"saving", [](Scene& s) { s.w.click("Ввод"); },
     [](Scene& s) { return s.w.database().count(snapshotsOf(1)) == 1; }},
    {"attaching under the same name", [](Scene& s) { s.attach("new.jpg"); },
     [](Scene& s) { return readFile(s.kdoks + s.card[prdspka.file1]) == scan('3'); }},
    {"attaching under another name", [](Scene& s) { s.attach("new.pdf"); },
     [](Scene& s) { return readFile(s.kdoks + s.card[prdspka.file1]) == scan('3'); }},
    {"backing up", [](Scene& s) { s.runErrand("Резервное копирование", "pred4"); },
     [](Scene& s) { return readFile(s.kbackup + "/kdoks/file1a1.jpg") == scan('2'); },
     "Архивирование базы завершено!", 7},
    {"restoring", [](Scene& s) { s.runErrand("Восстановление из резервной копии/предыдущей версии", "za1"); },
     [](Scene& s) {
         // Both halves of the backup have to be back: the document goes from '2' to '1', and the
         // telephone from "22" to empty.
         return readFile(s.kdoks + "file1a1.jpg") == scan('1') &&
                s.w.database().first(prdspka)[prdspka.tel].isEmpty();
     },
     "Перенос данных завершен!", 7},
};

// The tests find their task by this index, so the rows have to be numbered in the order of the
// array.
void listTasks()
{
    QTest::addColumn<int>("index");
    for (int index = 0; const Task& task : tasks)
        QTest::newRow(task.name) << index++;
}

// said() joins messages with " | ", so a text without it is a single message. The cause is a
// regular expression and may list alternatives, as in "a|b".
bool isOneFailure(const QString& said, const QString& cause)
{
    return said.startsWith("Не удалось") && !said.contains(" | ") && said.contains(QRegularExpression(cause));
}

} // namespace

class BadDiskTest : public QObject
{
    Q_OBJECT

private slots:
    // The room grows from nothing until it suffices, so the disk runs out at one write after another.
    void fullDiskIsNamedAndChangesNothing_data() { listTasks(); }
    void fullDiskIsNamedAndChangesNothing()
    {
        QFETCH(const int, index);
        const Task& task = tasks[index];
        Scene scene;
        const QSet<QString> before = scene.content();
        int refusals = 0;
        // A short run of a task with 7 blocks at once tries 0, 7, 14 and so on. If it succeeds at
        // 21, three refusals were counted. The scene is the same throughout, so each attempt also
        // shows that the refusal before it left nothing in the way.
        for (int room = 0;; room += isLongRun() ? 1 : task.blocksAtOnce, ++refusals) {
            scene.disk.leaveFree(room);
            task.attempt(scene);
            const QString said = scene.said();
            if (said == task.closingMessage)
                break;
            QVERIFY2(isOneFailure(said, "нет свободного места"), qPrintable(said));
            QCOMPARE(scene.changesSince(before), "");
        }
        // Without a single refusal the loop would have ended at once and proved nothing about a
        // full disk.
        QVERIFY(refusals > 0);
        QVERIFY(task.isDone(scene));
        qInfo("%d refusals before the room sufficed", refusals);
    }

    void closedFolderIsNamedAndChangesNothing_data() { listTasks(); }
    void closedFolderIsNamedAndChangesNothing()
    {
        QFETCH(const int, index);
        const Task& task = tasks[index];
        Scene scene;
        const QSet<QString> before = scene.content();
        scene.disk.setWritable(false);
        task.attempt(scene);
        const QString said = scene.said();
        QVERIFY2(isOneFailure(said, "закрыта для записи|нет права записи"), qPrintable(said));
        QCOMPARE(scene.changesSince(before), "");

        // The same attempt has to succeed as soon as the folders are open again, with no restart
        // in between.
        scene.disk.setWritable(true);
        task.attempt(scene);
        QCOMPARE(scene.said(), task.closingMessage);
        QVERIFY(task.isDone(scene));
    }

    void programStillStartsShowsBacksUpElsewhereAndEnds()
    {
        for (const bool full : {true, false}) {
            Scene scene;
            Workstation& w = scene.w;
            // This write goes to the small disk itself, so it has to come before the disk is
            // filled or closed.
            w.database().first(arput).write({{arput.put, w.outside("archive")}});
            if (full)
                scene.disk.leaveFree(0);
            else
                scene.disk.setWritable(false);

            // The scene has started the program once already; this second start is the one that
            // meets the bad disk.
            QCOMPARE(w.start(), Application::Start::Running);
            w.click("Карточка Контрагента");
            QCOMPARE(w.text("Телефон"), "22");
            scene.runErrand("Резервное копирование", "pred4");
            QCOMPARE(scene.said(), "Архивирование базы завершено!");
            w.answer("Да");
            w.menu("Выход");
            // The failure to save is reported after the question about leaving, yet it does not
            // keep the window open.
            QVERIFY(scene.said().startsWith("Выйти из программы? | Не удалось сохранить данные"));
            QVERIFY(!w.application().isVisible());
        }
    }
};

int main(int argc, char** argv)
{
    // Comes before the application object, so that everything Qt sets up belongs to the process as
    // already isolated.
    SmallDisk::isolateProcess();
    const QApplication application(argc, argv);
    BadDiskTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bad_disk_test.moc"
