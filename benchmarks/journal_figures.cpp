// What a clerk does all day in the journal, each from the key or the click to the finished repaint.
#include "core/text.h"
#include "figure.h"
#include "sample_register.h"

#include <QLineEdit>

#include <sqlite3.h>

namespace selvinor {
namespace {

// The floor of the SQL figures: one statement on the program's own connection, so with the same warm
// cache, prepared and stepped through SQLite's C interface, its record numbers kept in a vector.
std::vector<RecNo> bareList(Workstation& station, const char* sql, const QByteArray& argument = {})
{
    sqlite3* connection = station.application().desk().database().connection().handle();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &select, nullptr);
    if (!argument.isEmpty())
        sqlite3_bind_text(select, 1, argument.constData(), -1, SQLITE_STATIC);
    std::vector<RecNo> numbers;
    while (sqlite3_step(select) == SQLITE_ROW)
        numbers.push_back(sqlite3_column_int64(select, 0));
    sqlite3_finalize(select);
    return numbers;
}

// Each round takes another legal entity that has contracts.
void goToNextCounterparty(Workstation& station, qint64& round)
{
    const qint64 tens = station.database().first(lastn11)[lastn11.pn] / 10;
    const qint64 npor = (++round * 7919 % tens + 1) * 10;
    expect(station.grid().goTo(station.database().list(allRecordsOf(npor)).at(0)), "a listed counterparty");
}

// The floor is the very same click in a register of 1,000 counterparties.
Figure againstSmallRegister(Workstation& large, const QString& button, const QString& wayBack)
{
    large.start();
    Workstation small(large.state().v1);
    fillSampleRegister(small.database(), 1000);
    small.start();

    qint64 round = 0;
    const auto open = [&](Workstation& station) {
        station.settle();
        goToNextCounterparty(station, round);
        const double time = timedClick(station, button);
        station.click(wayBack);
        return time;
    };
    return byTurns(
        21, [&] { return open(large); }, [&] { return open(small); });
}

} // namespace

// A round is the mean keystroke of two searches, each typed over the whole list from its first letter, which
// most names hold. The floor scans the names for the same texts, and lists the same records in the same
// order.
Figure searchKeystroke(Workstation& station)
{
    const QStringList searches{"строймонтаж", "петров"};
    station.start();
    auto& box = station.find<QLineEdit>("Поиск");
    const auto meanKeystroke = [&](const std::function<double(const QString& typed)>& keystroke) {
        double total = 0;
        for (const QString& search : searches) {
            for (int length = 1; length <= search.size(); ++length)
                total += keystroke(search.first(length));
        }
        return total / static_cast<double>(searches.join("").size());
    };

    std::map<QString, std::vector<RecNo>> shown;
    const auto ours = [&](const QString& typed) {
        if (typed.size() == 1) {
            station.click("Все записи");
            box.clear();
            box.setFocus();
        }
        const double time = timedToRepaint([&] { station.type(typed.back()); });
        shown[typed] = station.grid().records();
        return time;
    };
    const auto floor = [&](const QString& typed) {
        std::vector<RecNo> found;
        const double time = timed([&] {
            found = bareList(station,
                             "SELECT recno FROM prdspka WHERE deleted = 0 AND his = 0 AND instr(sortkey, ?)"
                             " ORDER BY sortkey, recno",
                             sortKey(typed).toUtf8());
        });
        expect(!found.empty() && found == shown[typed], "the journal to show what the scan finds");
        return time;
    };
    return byTurns(
        7, [&] { return meanKeystroke(ours); }, [&] { return meanKeystroke(floor); });
}

// Ours writes the snapshot through to the disk, and builds and paints the journal. The floor only lists the
// live records' numbers in the journal's order.
Figure saveToJournal(Workstation& station)
{
    station.start();
    qint64 round = 0;
    const auto ours = [&] {
        goToNextCounterparty(station, round);
        station.click("Изменить карточку КА");
        return timedClick(station, "Ввод");
    };
    const auto floor = [&] {
        std::vector<RecNo> live;
        const double time = timed([&] {
            live = bareList(
                station, "SELECT recno FROM prdspka WHERE deleted = 0 AND his = 0 ORDER BY sortkey, recno");
        });
        expect(live == station.grid().records(), "the journal to show every live record");
        return time;
    };
    return byTurns(21, ours, floor);
}

Figure openingCard(Workstation& station)
{
    return againstSmallRegister(station, "Изменить карточку КА", "Ввод");
}

Figure openingHistory(Workstation& station)
{
    return againstSmallRegister(station, "История", "Журнал КА");
}

Figure openingContracts(Workstation& station)
{
    return againstSmallRegister(station, "Договоры Контрагента", "В Журнал");
}

} // namespace selvinor
