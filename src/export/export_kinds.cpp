/*
 * Holds the fixed tables that tell the three exports apart: sheet columns, search items and
 * titles. The settings window draws its check boxes and search list from them, and the sheet
 * writer takes from them the order, headers and fields of the columns; ExportColumn::text() makes
 * the cell's text out of a row. All three kinds read the same table, prdspka, but several of its
 * fields mean something different for legal entities than for persons and entrepreneurs.
 */
#include "export/export_kinds.h"

#include "core/dates.h"

namespace selvinor {
namespace {

using ExportColumns = std::vector<ExportColumn>;

const auto& t = prdspka;

// The order of the entries is the order in the sheet, and the number only picks the tick. That is
// why 26 can stand last, after 30. Changing a number ties the column to another stored tick;
// moving a line moves the column in the sheet.
ExportColumns legalColumns()
{
    return {
        {1, "Краткое Наименование КА", {&t.namek}},
        {2, "ОГРН", {&t.ogrn}},
        {3, "ИНН", {&t.inn}},
        {4, "КПП", {&t.kpp}},
        {5, "Полное Наименование КА", {&t.naim}, "Полное наименование КА", "Полное Наименование КА"},
        {6, "Орг.-правовая форма ЮЛ", {&t.opful}},
        {7, "Юридический адрес", {&t.ua}},
        {8, "Почтовый адрес", {&t.mesto}},
        {9, "Наименование банка", {&t.bank}},
        {10, "Расчетный счет", {&t.rs}},
        {11, "Корр. счет", {&t.ks}},
        {12, "Где корр.сч.", {&t.dopgde}},
        {13, "БИК", {&t.bik}},
        {14, "ОКПО", {&t.okpo}},
        {15, "ОКВЭД", {&t.okved}},
        {16, "ОКОНХ", {&t.okonh}},
        {17, "№ в ЕГРЮЛ", {&t.dopp1}},
        {18, "Серия и № свидетельства", {&t.dopp2, &t.dopp3}},
        {19, "Дата свидетельства", {&t.dopp4}},
        {20, "Телефон", {&t.tel}},
        {21, "Факс", {&t.fax}},
        {22, "Должность Руководителя", {&t.dlruk}},
        {23, "ФИО Руководителя", {&t.fioruk}},
        {24, "Действующий на основании", {&t.chegg}},
        {25, "ФИО Главного бухгалтера", {&t.fiobux}, "ФИО главбуха", "ФИО Главбуха"},
        {27, "Номер доверенности", {&t.nomdov}},
        {29, "Дата доверенности", {&t.datdov}},
        {30, "Доверенность действительна по дату", {&t.datpodov}},
        {26, "Дата внесения в базу", {&t.datt}},
    };
}

// Name, passport, address and telephones come first for individuals and entrepreneurs alike.
ExportColumns personalColumnsAnd(const ExportColumns& more)
{
    // Some fields are used otherwise than for legal entities: bank holds the city, rs and ks the
    // passport's series and number, fioruk the street. The bank details of these kinds therefore
    // come from fields of their own, such as nambank and rsbank. Numbers 1 to 15 are taken here,
    // so what is passed in has to start at 16.
    ExportColumns columns{
        {1, "ФИО", {&t.namek}},
        {2, "ИНН", {&t.inn}},
        {3, "Серия паспорта", {&t.rs}},
        {4, "Номер паспорта", {&t.ks}, "Номер паспорта", "№ паспорта"},
        {5, "Дата выдачи", {&t.dvid}},
        {6, "Кем выдан", {&t.mesto}},
        {7, "Срок действия", {&t.srokd}},
        {8, "Индекс", {&t.bik}},
        {9, "Город", {&t.bank}},
        {10, "Улица", {&t.fioruk}},
        {11, "Дом", {&t.fiobux}},
        {12, "Корпус", {&t.okpo}},
        {13, "Квартира", {&t.okonh}},
        {14, "Контактный телефон", {&t.tel}},
        {15, "Мобильный телефон", {&t.fax}},
    };
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// A number means a different column in each kind. 16 is the date of entry here, the permit number
// for entrepreneurs and ОКОНХ for legal entities, yet all three go by one tick.
ExportColumns personColumns()
{
    return personalColumnsAnd({
        {16, "Дата внесения в базу", {&t.datt}},
        {17, "Наименование банка", {&t.nambank}},
        {18, "БИК", {&t.bikbank}},
        {19, "Корр. счет", {&t.ksbank}},
        {20, "Где корр. счет", {&t.gdeksb}},
        {21, "Рас. счет", {&t.rsbank}},
        {22, "Лицевой счет", {&t.lic}},
    });
}

ExportColumns entrepreneurColumns()
{
    return personalColumnsAnd({
        {16, "№ разрешения на предпр. деят.", {&t.okved}},
        {17, "Дата разрешения на предпр. деят.", {&t.dv1}},
        {18, "Разрешение действительно до", {&t.dv2}},
        {19, "Орган, выдавший разрешение", {&t.ua}},
        {20, "Дата св-ва о пост. на учет в ГНИ", {&t.dsved}},
        {21, "Дата внесения в базу", {&t.datt}},
        {22, "Наименование банка", {&t.nambank}},
        {23, "БИК", {&t.bikbank}},
        {24, "Корр. счет", {&t.ksbank}},
        {25, "Где корр. счет", {&t.gdeksb}},
        {26, "Рас. счет", {&t.rsbank}},
        {27, "ОКПО", {&t.okpopb}},
        {29, "ОКВЭД", {&t.okvedpb}},
        {30, "ОКОНХ", {&t.okonhpb}},
        {31, "ОГРН", {&t.ogrnpb}},
    });
}

std::vector<SearchItem> legalSearchItems()
{
    return {
        {"Наименование", {&t.namek, &t.naim}}, {"ОПФ ЮЛ", {&t.opful}},
        {"Адрес", {&t.ua, &t.mesto}},          {"Банк", {&t.bank}},
        {"Телефон", {&t.tel, &t.fax}},         {"ФИО Руководителя", {&t.fioruk}},
        {"ФИО Главбуха", {&t.fiobux}},
    };
}

std::vector<SearchItem> personalSearchItems()
{
    // The fields here must follow the personal columns above: the city is searched in bank and the
    // street in fioruk.
    return {
        {"ФИО", {&t.namek, &t.naim}},
        {"Город", {&t.bank}},
        {"Улица", {&t.fioruk}},
        {"Телефон", {&t.tel, &t.fax}},
    };
}

// Dates go through printedDate(), while other values lose their outer blanks.
QString printedField(const Row& row, const Field& field)
{
    const QVariant& value = row.value(field);
    return field.type == FieldType::Date ? printedDate(value.toDate()) : value.toString().trimmed();
}

} // namespace

QString ExportColumn::text(const Row& row) const
{
    // There must be at least one field. With two, as in column 18 of legal entities, "77" and
    // "001234" give "77 001234".
    QString joined = printedField(row, *fields.front());
    for (const Field* field : std::span(fields).subspan(1))
        joined += ' ' + printedField(row, *field);
    return joined;
}

const std::vector<ExportKind>& exportKinds()
{
    // Built at the first call and kept until the program ends, so windows and sheets may hold
    // references to a kind.
    static const std::vector<ExportKind> kinds{
        {.kind = Kind::Legal,
         .name = "Юридические лица",
         .calcTitle = "Журнал контрагентов",
         .calcBlockWidth = 33,
         .columns = legalColumns(),
         .searchItems = legalSearchItems()},
        {.kind = Kind::Person,
         .name = "Физические лица",
         .calcTitle = "Журнал контрагентов-Физические лица",
         .calcBlockWidth = 22,
         .columns = personColumns(),
         .searchItems = personalSearchItems()},
        {.kind = Kind::Entrepreneur,
         .name = "Индивидуальные предприниматели",
         .calcTitle = "Журнал контрагентов-Индивидуальные предприниматели",
         .calcBlockWidth = 31,
         .columns = entrepreneurColumns(),
         .searchItems = personalSearchItems()},
    };
    return kinds;
}

const ExportKind& exportKind(Kind kind)
{
    // The result is dereferenced unchecked, so a new Kind needs its entry in the table above.
    return *std::ranges::find(exportKinds(), kind, &ExportKind::kind);
}

} // namespace selvinor
