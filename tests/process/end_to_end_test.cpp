// The built program as a new user meets it: its own process, a real display, real keys and clicks.

#include "process/desktop.h"

#include <QTest>

using namespace selvinor;

// The first run enters a counterparty, the second finds it. Both use one folder, which is what
// carries the data over.
class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void counterpartyEnteredInOneRunIsThereInTheNext()
    {
        const QTemporaryDir folder;
        Desktop user;

        user.startProgram(folder.path());
        user.click("Не показывать в дальнейшем");
        user.click("ОК");
        user.click("Добавить КА");
        user.fill("Наименование Контрагента", "Ромашка");
        user.press("Return");
        user.see("Краткое Наименование КА", "Ромашка");
        user.fill("ИНН", "7701234567");
        user.fill("Юридический адрес", "Тверь, Озёрная 5");
        user.click("Ввод");
        user.see("Добавить КА");
        user.menu("Выход");
        user.click("Да");
        // The first process has to be gone before the second start, which reuses its process
        // object and its database.
        user.awaitExit();

        user.startProgram(folder.path());
        user.see("Ромашка");
        user.click("Карточка Контрагента");
        user.see("ИНН", "7701234567");
        user.see("Юридический адрес", "Тверь, Озёрная 5");
        user.press("alt+Cyrillic_che");
        user.click("Да");
        user.awaitExit();

        const QString dataFolder = folder.filePath("DATABASE/");
        // The card itself has 0 in the column his, and the snapshot that saving it made has 1.
        QCOMPARE(askSqliteShell(dataFolder, "SELECT npor, his, namek, inn FROM prdspka"),
                 "1|0|Ромашка|7701234567\n1|1|Ромашка|7701234567");
        // One entry for each run, whether it was left by the menu or by the shortcut.
        QCOMPARE(askSqliteShell(dataFolder, "SELECT inout FROM syslog"), "выход\nвыход");
    }
};

// The test itself needs no display; the program gets the one that Desktop starts.
QTEST_GUILESS_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
