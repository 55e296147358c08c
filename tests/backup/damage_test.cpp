#include "backup/installation.h"
#include "harness/workstation.h"

#include <QRandomGenerator>
#include <QtEndian>

using namespace selvinor;

// Damage done to one record of a table, or to the page that holds it.
using Damage = std::function<void(const Table& table, RecNo number, const QString& container)>;
Q_DECLARE_METATYPE(Damage)

namespace {

// Writes noise over the records on the table's first page and leaves the page's header whole, so that a
// list taken from an index still names them. The file's change counter moves on, so that no connection
// keeps the page as it was.
void damageRecordsOf(const QString& table, const QString& container)
{
    qint64 page = 0, pageSize = 0;
    {
        Connection reading(container, Connection::Access::ReadOnly);
        page = reading.number("SELECT rootpage FROM sqlite_schema WHERE name = ?", {table});
        pageSize = reading.number("PRAGMA page_size");
    }
    QFile file(container);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek((page - 1) * pageSize));
    const QByteArray content = file.read(pageSize);
    const qint64 recordsFrom = qFromBigEndian<quint16>(content.constData() + 5);
    QByteArray noise(pageSize - recordsFrom, '\0');
    QRandomGenerator seeded(7);
    for (char& byte : noise)
        byte = char(seeded.bounded(256));
    QVERIFY(file.seek((page - 1) * pageSize + recordsFrom));
    QCOMPARE(file.write(noise), noise.size());
    constexpr int changeCounterAt = 24;
    QVERIFY(file.seek(changeCounterAt));
    quint32 changes = qFromBigEndian<quint32>(file.read(4).constData());
    qToBigEndian(changes + 1, &changes);
    QVERIFY(file.seek(changeCounterAt));
    QCOMPARE(file.write(reinterpret_cast<const char*>(&changes), 4), 4);
}

// Takes the record out of the table's own pages and leaves it in the table's indexes: SQLite's quick check
// passes such a file, since it does not compare the indexes with their table. The indexes are left out of the
// schema while the record is deleted, and then put back on their pages as they were.
void loseFromTableOnly(const Table& table, RecNo number, const QString& container)
{
    QList<QVariantList> indexes;
    {
        Connection writing(container, Connection::Access::ReadWrite);
        Statement select(writing,
                         "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema "
                         "WHERE type = 'index' AND tbl_name = ?",
                         {table.name});
        while (select.step())
            indexes << QVariantList{select.text(0), select.text(1), select.text(2), select.number(3),
                                    select.text(4)};
        QVERIFY(!indexes.empty());
        writing.execute("PRAGMA writable_schema = ON");
        writing.execute("DELETE FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?", {table.name});
    }
    Connection writing(container, Connection::Access::ReadWrite);
    QCOMPARE(writing.execute("DELETE FROM " + table.name + " WHERE recno = ?", {number}), 1);
    writing.execute("PRAGMA writable_schema = ON");
    for (const QVariantList& index : indexes)
        writing.execute("INSERT INTO sqlite_schema VALUES (?, ?, ?, ?, ?)", index);
    writing.execute("PRAGMA writable_schema = OFF");
}

const Damage noiseOverThePage = [](const Table& table, RecNo, const QString& container) {
    damageRecordsOf(table.name, container);
};

// What SQLite's own checks say of the damage: the first line of the quick one and of the full one.
struct Verdict {
    QString quick;
    QString full;
};

Verdict checksOf(const QString& container)
{
    Connection reading(container, Connection::Access::ReadOnly);
    const auto first = [&](const QString& sql) {
        try {
            Statement check(reading, sql);
            return check.step() ? check.text(0) : QString();
        } catch (const DatabaseFailure&) {
            return QString("поврежден");
        }
    };
    return {first("PRAGMA quick_check"), first("PRAGMA integrity_check")};
}

// Whether every message tells of damage to the live file, and none blames another workstation.
bool toldDamage(const QStringList& messages, const Workstation& w)
{
    const QString damage =
        "данные: файл базы данных " + QDir::toNativeSeparators(w.dataFolder() + "dorve.dbc") + " поврежден.";
    return !messages.empty() && std::ranges::all_of(messages, [&](const QString& message) {
        return message.contains(damage) && message.contains("резервной копии") &&
               !message.contains("рабочего места");
    });
}

void addDamages()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("quickCheckFindsIt");
    QTest::newRow("noise over the page") << noiseOverThePage << true;
    QTest::newRow("a record that only the indexes list") << Damage(loseFromTableOnly) << false;
}

// Does the test row's damage, and sees that it is what it is meant to be.
void makeDamage(const Table& table, RecNo number, const QString& container)
{
    QFETCH_GLOBAL(Damage, damage);
    QFETCH_GLOBAL(bool, quickCheckFindsIt);
    damage(table, number, container);
    const Verdict verdict = checksOf(container);
    QCOMPARE(verdict.quick != "ok", quickCheckFindsIt);
    if (!quickCheckFindsIt)
        QVERIFY2(verdict.full.startsWith("wrong # of entries in index " + table.name + '_'),
                 qPrintable(verdict.full));
}

// Backs up through the menu and the folder dialog, into the folder typed there; returns what the program
// said.
QStringList backUpThroughTheScreens(Workstation& w, const QString& folder)
{
    w.menu("Резервное копирование");
    w.on("pred4", [&] {
        w.fill("put", folder);
        w.click("Далее");
        QVERIFY(w.frontName() != "pred4");
    });
    w.click("Далее");
    return w.takeMessages();
}

// That the backup began, and then why it could not go on.
bool toldBackupRefused(const QStringList& messages, const Workstation& w)
{
    return messages.size() == 2 && messages.front() == "Начато архивирование базы в папку \\kbackup\\" &&
           toldDamage({messages.back()}, w);
}

} // namespace

class DamageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { addDamages(); }

    // Damage is told as damage wherever the program meets it, of the live file, and nothing more is written.
    void damagedCounterpartiesAreToldEverywhereAndWrittenNoMore()
    {
        Workstation w;
        const Record alpha = w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        const QString archive = w.outside("Архив");
        backUp(w.database(), w.dataFolder(), archive, noProgress);
        const Files backedUp = filesBelow(archive);
        const qint64 lastNumber = w.database().connection().number("SELECT pn FROM lastn11");
        makeDamage(prdspka, alpha.number(), w.dataFolder() + "dorve.dbc");

        // The copy shows the damage, and the one before stays.
        const QString refusal = failureOf([&] { backUp(w.database(), w.dataFolder(), archive, noProgress); });
        QVERIFY2(toldDamage({refusal}, w), qPrintable(refusal));
        QVERIFY(filesBelow(archive) == backedUp);

        w.start();
        QVERIFY2(toldDamage(w.takeMessages(), w), "the journal");
        QCOMPARE(w.gridColumn(), QStringList({"…", "…"}));
        for (const char* command :
             {"Изменить карточку КА", "История", "Договоры Контрагента", "Печать Журнала", "Добавить КА"}) {
            w.click(command);
            QVERIFY2(toldDamage(w.takeMessages(), w), command);
            QCOMPARE(w.openScreens(), {"predspkk"});
        }
        // The export's settings count the records that it would write.
        w.menu(w.state().oof == Office::OpenOffice ? "Экспорт в OO Calc" : "Экспорт в MS Excel");
        w.click("Юридические лица");
        w.click("Далее");
        QVERIFY2(toldDamage(w.takeMessages(), w), "the export");
        QCOMPARE(w.database().connection().number("SELECT pn FROM lastn11"), lastNumber);
        QVERIFY(toldDamage({failureOf([&] { w.database().first(lastn11).write({{lastn11.pn, 99}}); })}, w));

        // Not even the folder is remembered, or made.
        const QString remembered = w.database().first(arput)[arput.put];
        const QStringList said = backUpThroughTheScreens(w, w.outside("Другой архив"));
        QVERIFY2(toldBackupRefused(said, w), qPrintable(said.join('\n')));
        QVERIFY(!QFileInfo::exists(w.outside("Другой архив")));
        QCOMPARE(w.database().first(arput)[arput.put], remembered);
    }

    void damagedContractsAreToldAndRefuseTheBackup()
    {
        Workstation w;
        const Record alpha = w.addCounterparty("Альфа");
        const FieldValues owner{{dogo.nnn, alpha[prdspka.npor]}};
        const Record first = w.database().append(dogo, owner);
        w.database().append(dogo, owner);
        makeDamage(dogo, first.number(), w.dataFolder() + "dorve.dbc");

        const QString refusal =
            failureOf([&] { backUp(w.database(), w.dataFolder(), w.outside("Архив"), noProgress); });
        QVERIFY2(toldDamage({refusal}, w), qPrintable(refusal));
        w.start();
        QVERIFY(w.takeMessages().isEmpty());
        w.click("Договоры Контрагента");
        QVERIFY(toldDamage(w.takeMessages(), w));
    }

    // Damage that nothing has met yet is found by the backup's check of its copy; until that check has
    // passed, not a byte goes into the live file, not even the folder that the dialog remembers.
    void refusedBackupLeavesTheLiveFileAsItWas()
    {
        Workstation w;
        const Record alpha = w.addCounterparty("Альфа");
        const Record contract = w.database().append(dogo, {{dogo.nnn, alpha[prdspka.npor]}});
        const QString container = w.dataFolder() + "dorve.dbc";
        makeDamage(dogo, contract.number(), container);
        w.start();
        QVERIFY(w.takeMessages().isEmpty());
        const QByteArray before = readFile(container);

        const QStringList said = backUpThroughTheScreens(w, w.outside("Архив"));
        QVERIFY2(toldBackupRefused(said, w), qPrintable(said.join('\n')));
        QVERIFY(readFile(container) == before);
        QVERIFY(!QFileInfo::exists(w.outside("Архив/kbackup")));
    }
};

QTEST_MAIN(DamageTest)
#include "damage_test.moc"
