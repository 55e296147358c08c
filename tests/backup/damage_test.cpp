#include "backup/installation.h"
#include "harness/workstation.h"

#include <QRandomGenerator>
#include <QtEndian>

using namespace selvinor;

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

} // namespace

class DamageTest : public QObject
{
    Q_OBJECT

private slots:
    // Damage is told as damage wherever the program meets it, of the live file, and nothing more is written.
    void damagedTableIsToldEverywhereAndWrittenNoMore()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        const QString archive = w.outside("Архив");
        backUp(w.database(), w.dataFolder(), archive, noProgress);
        const Files backedUp = filesBelow(archive);
        const qint64 lastNumber = w.database().connection().number("SELECT pn FROM lastn11");
        const QString container = QDir::toNativeSeparators(w.dataFolder() + "dorve.dbc");
        damageRecordsOf("prdspka", w.dataFolder() + "dorve.dbc");

        const QString damage = "данные: файл базы данных " + container + " поврежден.";
        const auto toldDamage = [&](const QStringList& messages) {
            return !messages.empty() && std::ranges::all_of(messages, [&](const QString& message) {
                return message.contains(damage) && message.contains("резервной копии") &&
                       !message.contains("рабочего места");
            });
        };
        // The copy shows the damage, and the one before stays.
        const QString refusal = failureOf([&] { backUp(w.database(), w.dataFolder(), archive, noProgress); });
        QVERIFY2(toldDamage({refusal}), qPrintable(refusal));
        QVERIFY(filesBelow(archive) == backedUp);

        w.start();
        QVERIFY2(toldDamage(w.takeMessages()), "the journal");
        QCOMPARE(w.gridColumn(), QStringList({"…", "…"}));
        for (const char* command : {"Изменить карточку КА", "Печать Журнала", "Добавить КА"}) {
            w.click(command);
            QVERIFY2(toldDamage(w.takeMessages()), command);
        }
        QCOMPARE(w.database().connection().number("SELECT pn FROM lastn11"), lastNumber);
        QVERIFY(toldDamage({failureOf([&] { w.database().first(lastn11).write({{lastn11.pn, 99}}); })}));

        // Not even the folder is remembered.
        w.menu("Резервное копирование");
        w.on("pred4", [&] {
            w.fill("put", w.outside("Другой архив"));
            w.click("Далее");
            QVERIFY(toldDamage(w.takeMessages()));
            // What could not be written is given up, and then the dialog can be left.
            w.find("put").setFocus();
            w.press(Qt::Key_Escape);
            w.closeFront();
        });
        w.click("Далее");
        QVERIFY(w.takeMessages().isEmpty());
        QVERIFY(!QFileInfo::exists(w.outside("Другой архив")));
    }
};

QTEST_MAIN(DamageTest)
#include "damage_test.moc"
