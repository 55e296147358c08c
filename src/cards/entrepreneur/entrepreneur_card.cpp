/*
 * Describes the card of an individual entrepreneur as data for Card and the print functions. Two
 * functions lay out the pages, partly from groups shared with other cards, and entrepreneurCard
 * joins them with the document slots, the register and the print form.
 */
#include "cards/entrepreneur/entrepreneur_card.h"

#include "cards/entrepreneur/entrepreneur_print_form.h"
#include "cards/person/person_card.h"

namespace selvinor {
namespace {

using enum Span;

Page requisites()
{
    // The numbers after the span are widths in digits. TwoThirds and the default Third add up to
    // 3, so the name and the date fill the first row.
    const Group identity{{},
                         {
                             {"Фамилия Имя Отчество", &prdspka.namek, TwoThirds},
                             {"Дата", &prdspka.datt},
                             {"ИНН", &prdspka.inn, Third, 15},
                             {"ОГРН", &prdspka.ogrnpb, Third, 15},
                             {.caption = "Дата св-ва о постановке на учет в орган ГНИ",
                              .field = &prdspka.dsved,
                              .shortCaption = "Дата св-ва о пост. на учет в орган ГНИ"},
                         }};
    // The permit's number is kept in okved, while the ОКВЭД code on the bank page is in okvedpb;
    // the two are easily confused.
    const Group permit{"Разрешение на предпринимательскую деятельность",
                       {
                           {"Выдавший орган", &prdspka.ua, WholeRow},
                           {"Дата", &prdspka.dv1},
                           {"Номер", &prdspka.okved},
                           {.caption = "Действительно до (Дата)",
                            .field = &prdspka.dv2,
                            .shortCaption = "Действительно\nдо (Дата)"},
                       }};
    return {requisitesTitle, {identity, passportGroup(), addressGroup(), contactsGroup(), permit}};
}

Page bankRequisites()
{
    const Group codes{"Коды",
                      {
                          {"ОКПО", &prdspka.okpopb, WholeRow, 12},
                          {"ОКВЭД", &prdspka.okvedpb, WholeRow, 25},
                          {"ОКОНХ", &prdspka.okonhpb, WholeRow, 25},
                      }};
    return {"Банковские реквизиты", {bankGroup(), codes}};
}

} // namespace

const CardKind& entrepreneurCard()
{
    // Built at the first call and kept until the program ends, so cards can hold references into
    // it. Members not named here keep their defaults, so there is no book legend.
    static const CardKind kind{
        .title = "Учетная карточка Контрагента - Индивидуальный предприниматель",
        .pages = {requisites(), bankRequisites()},
        .firstFocus = &prdspka.inn,
        .copiedFields = personSnapshotFields({}),
        .documentSlots = {{"Свидетельство о регистрации в налоговых органах", &prdspka.file1, &prdspka.mrp},
                          {"Разрешение (лицензия на занятие предпринимательской деятельностью)",
                           &prdspka.file2, &prdspka.protgen}},
        .registers = {{"Паспорт", ScreenId::PassportScans}},
        .printForm = entrepreneurPrintForm(),
        .ownerName = &prdspka.namek,
        .hasEmployees = true,
    };
    return kind;
}

} // namespace selvinor
