/*
 * Gives an empty database its starting rows: one record for each one-record table, then the books
 * of kinds and legal forms, and a first user. The starting values are worked out apart from the
 * writing, so they can also be had for a single table. Nothing here looks for rows that are
 * already there, so filling is meant to happen once.
 */
#include "data/first_content.h"

#include "core/files.h"
#include "platform/office_programs.h"

namespace selvinor {
namespace {

using CodeAndName = std::pair<const char*, const char*>;

constexpr CodeAndName kinds[] = {
    {"1", "Юридическое лицо"}, {"2", "Физическое лицо"}, {"3", "Индивидуальный предприниматель"}};

// With their codes in the national classifier of legal forms.
constexpr CodeAndName legalForms[] = {
    {"12300", "Общество с ограниченной ответственностью"},
    {"12200", "Акционерное общество"},
    {"12247", "Публичное акционерное общество"},
    {"12267", "Непубличное акционерное общество"},
    {"11051", "Полное товарищество"},
    {"11064", "Товарищество на вере"},
    {"14000", "Производственный кооператив"},
    {"15300", "Крестьянское (фермерское) хозяйство"},
    {"65241", "Федеральное государственное унитарное предприятие"},
    {"65243", "Муниципальное унитарное предприятие"},
    {"20100", "Потребительский кооператив"},
    {"20200", "Общественная организация"},
    {"70400", "Фонд"},
    {"71400", "Автономная некоммерческая организация"},
    {"75000", "Учреждение"},
};

constexpr Colour colour(int red, int green, int blue)
{
    // Red takes the lowest byte, then green, then blue: 255, 205, 200 gives 255 + 52480 + 13107200
    // = 13159935. Each part must stay within 0 to 255, or it spills into the next.
    return red + 256 * green + 256 * 256 * blue;
}

} // namespace

void fillFreshDatabase(Database& database)
{
    // A table without special values still gets its record, appended with an empty list of values.
    for (const Table* table : oneRecordTables())
        database.append(*table, firstValuesOf(*table));
    for (const auto& [code, name] : kinds)
        database.append(prdspvl, {{prdspvl.n, code}, {prdspvl.nam, name}});
    for (const auto& [code, name] : legalForms)
        database.append(spspopur, {{spspopur.nn, code}, {spspopur.opf, name}});
    database.append(login, {{login.userid, "Администратор"}, {login.level, "1"}});
}

FieldValues firstValuesOf(const Table& table)
{
    // Where there is no MS Office the suite takes the documents meant for it as well.
    if (&table == &nast)
        return {{nast.kl1, true},
                {nast.kl9, !msOfficeIsInstalled()},
                {nast.svtt7, colour(255, 205, 200)},
                {nast.svtt8, colour(200, 226, 255)},
                {nast.svtt98, colour(255, 249, 214)}};
    if (&table == &help)
        return {{help.nn, QString::fromUtf8(readFile(":/texts/help.txt"))}};
    if (&table == &helpl)
        return {{helpl.nn, QString::fromUtf8(readFile(":/texts/agreement.txt"))}};

    FieldValues values;
    // Every export column starts ticked; going through the table's own field list keeps this right
    // when the number of columns changes.
    if (&table == &nastot12) {
        for (const Field* tick : nastot12.fields)
            values.emplace_back(tick, true);
    }
    return values;
}

const std::vector<const Table*>& oneRecordTables()
{
    // A table added here gets its record in a fresh database, and needs a branch in
    // firstValuesOf() only if some field must start with a value.
    static const std::vector<const Table*> tables{&nast,  &firststart, &lastn11, &lastn13, &help,
                                                  &helpl, &nastot12,   &arput,   &arput1};
    return tables;
}

} // namespace selvinor
