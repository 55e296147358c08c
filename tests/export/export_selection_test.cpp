/*
 * Checks which records an export selection holds after a period, a text search or both are
 * applied, and that two open databases on one folder keep their selections apart. The records are
 * stored once, before the tests, and are only read afterwards. Each result is compared as one
 * string with the count and the names in the order of the selection, so number, content and order
 * are checked together.
 */
#include "data/data_folder.h"
#include "data/export_selection.h"
#include "export/export_kinds.h"

#include <QTemporaryDir>
#include <QTest>

using namespace selvinor;

namespace {

const auto& t = prdspka;

QDate march(int day)
{
    return {2020, 3, day};
}

Search legalSearch(const QString& item, const QString& text)
{
    // The caption must be one of the legal entities' search items: the result of the search is
    // used without a check for a miss.
    return {text, std::ranges::find(exportKind(Kind::Legal).searchItems, item, &SearchItem::caption)->fields};
}

QString namesIn(const ExportSelection& selection, Database& database)
{
    QStringList names;
    for (const Row& row : database.read(selection.records(), {&t.namek}))
        names << row[t.namek];
    return QString("%1: %2").arg(selection.count()).arg(names.join(' '));
}

} // namespace

class ExportSelectionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // The order of these members matters: the folder must exist before the data folder is found in
    // it, and that path is needed to open the database.
    const QString m_dataFolder = findDataFolder(m_folder.path());
    std::unique_ptr<Database> m_database = openDatabase(m_dataFolder);

private slots:
    void initTestCase()
    {
        // Four of these are live legal entities: the blank in " 1" doesn't count. Снимок is kept
        // out by its `his` mark and Иванов by his kind; the second Ясень, removed below, must not
        // appear either.
        const FieldValues records[] = {
            {{t.namek, "Ясень"}, {t.nsdel, "1"}, {t.datt, march(1)}, {t.naim, "ООО Ясень Ltd"}},
            {{t.namek, "ёлка"},
             {t.nsdel, " 1"},
             {t.datt, march(10)},
             {t.naim, "ооо 100%"},
             {t.fax, "555-01"}},
            {{t.namek, "Дуб"}, {t.nsdel, "1"}, {t.datt, march(20)}, {t.tel, "555-02"}},
            {{t.namek, "Бук"}, {t.nsdel, "1"}},
            {{t.namek, "Снимок"}, {t.nsdel, "1"}, {t.datt, march(10)}, {t.his, true}},
            {{t.namek, "Иванов"}, {t.nsdel, "2"}, {t.datt, march(10)}, {t.tel, "555-03"}},
        };
        for (const FieldValues& values : records)
            m_database->append(prdspka, values);
        m_database->append(prdspka, records[0]).remove();
    }

    void criteriaChooseAmongTheLiveRecordsOfTheKind()
    {
        ExportSelection selection(*m_database, Kind::Legal);
        QCOMPARE(namesIn(selection, *m_database), "4: Бук Дуб ёлка Ясень");

        // A reversed period finds nothing, while one without a start also takes Бук, which has no
        // date. A search for blanks finds nothing, unlike no search at all. The percent sign is an
        // ordinary character.
        const std::pair<Criteria, QString> cases[] = {
            {{.entered = Period{march(1), march(10)}}, "2: ёлка Ясень"},
            {{.entered = Period{march(20), march(1)}}, "0: "},
            {{.entered = Period{{}, march(1)}}, "2: Бук Ясень"},
            {{.search = legalSearch("Наименование", " оОо ")}, "2: ёлка Ясень"},
            {{.search = legalSearch("Наименование", "ЁЛ")}, "1: ёлка"},
            {{.search = legalSearch("Наименование", "LTD")}, "1: Ясень"},
            {{.search = legalSearch("Наименование", "%")}, "1: ёлка"},
            {{.search = legalSearch("Наименование", "  ")}, "0: "},
            {{.search = legalSearch("Телефон", "555")}, "2: Дуб ёлка"},
            {{Period{march(11), march(31)}, legalSearch("Телефон", "555")}, "1: Дуб"},
        };
        for (const auto& [criteria, names] : cases) {
            selection.replace(criteria);
            QCOMPARE(namesIn(selection, *m_database), names);
        }
        // Дуб is still selected from the last case. The added period holds ёлка and Дуб again, and
        // a record already there isn't counted twice.
        selection.add({.entered = Period{march(10), march(20)}});
        QCOMPARE(namesIn(selection, *m_database), "2: Дуб ёлка");
    }

    void workstationsNeitherShareASelectionNorWaitForEachOther()
    {
        const auto other = openDatabase(m_dataFolder);
        const ExportSelection theirs(*other, Kind::Person);
        const Transaction writing = other->transaction();

        // With no waiting time, a lock held by the open transaction of the other connection would
        // make our selection fail at once instead of after a delay.
        m_database->connection().setBusyTimeout({});
        ExportSelection ours(*m_database, Kind::Legal);
        ours.replace({.search = legalSearch("Телефон", "02")});
        QCOMPARE(namesIn(ours, *m_database), "1: Дуб");
        QCOMPARE(namesIn(theirs, *other), "1: Иванов");
    }
};

QTEST_GUILESS_MAIN(ExportSelectionTest)
#include "export_selection_test.moc"
