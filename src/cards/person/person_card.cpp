/*
 * Describes the card of an individual as data: a page of personal details, a page of bank details,
 * a register of passport scans and the printed form. The groups come from functions that return a
 * new value at each call, so a card can alter its copy without touching another's. The passport
 * and the address are stored in columns that a legal entity uses for its bank, officers and codes.
 */
#include "cards/person/person_card.h"

#include "cards/person/person_print_form.h"
#include "data/counterparties.h"

namespace selvinor {
namespace {

using enum Span;

void openBanks(Desk& desk, const Record&)
{
    desk.open({ScreenId::PersonBankBook});
}

Page requisites()
{
    const Group identity{{},
                         {
                             {"Фамилия Имя Отчество", &prdspka.namek, TwoThirds},
                             {"Дата", &prdspka.datt},
                             {"ИНН", &prdspka.inn, Third, 15},
                         }};
    Page page{requisitesTitle, {identity, passportGroup(), addressGroup(), contactsGroup()}};
    // Adjusts this page's own copies of the shared groups. A box is recognised by its column: bik
    // is the postal index, fiobux the house, tel and fax the two telephones. RequisitesPage then
    // suppresses the context menu on the screens that are ruled out.
    for (Group& group : page.groups) {
        for (Box& box : group.boxes) {
            if (box.field == &prdspka.bik)
                box.editMenu = Box::EditMenu::SmallScreensOnly;
            else if (box.field == &prdspka.fiobux || box.field == &prdspka.tel || box.field == &prdspka.fax)
                box.editMenu = Box::EditMenu::LargerScreensOnly;
        }
    }
    return page;
}

Page bankRequisites()
{
    Group bank = bankGroup();
    // Appended to this copy alone, so bankGroup stays without it for other callers.
    bank.boxes.push_back({"Лицевой счет", &prdspka.lic, WholeRow, 25});
    return {"Банковские реквизиты", {bank}};
}

} // namespace

Group passportGroup()
{
    // On this card rs and ks hold the passport; the person's bank accounts are in rsbank and
    // ksbank.
    return {"Документ, удостоверяющий личность",
            {
                {"Серия", &prdspka.rs, Third, 10},
                {"Номер", &prdspka.ks, TwoThirds, 15},
                {"Дата выдачи", &prdspka.dvid},
                {"Срок действия", &prdspka.srokd},
                {"Кем выдан", &prdspka.mesto, WholeRow},
            }};
}

Group addressGroup()
{
    return {"Регистрация",
            {
                {"Индекс", &prdspka.bik, Third, 10},
                {"Город", &prdspka.bank, TwoThirds},
                {"Улица", &prdspka.fioruk, WholeRow},
                {"Дом", &prdspka.fiobux, Third, 10},
                {"Корпус", &prdspka.okpo, Third, 10},
                {"Квартира", &prdspka.okonh, Third, 10},
            }};
}

Group contactsGroup()
{
    return {"Связь",
            {
                {"Контактный телефон", &prdspka.tel, Third, 18},
                {"Мобильный телефон", &prdspka.fax, TwoThirds, 18},
                {"E-mail, WWW", &prdspka.email, TwoThirds},
            }};
}

Group bankGroup()
{
    return {{},
            {
                {"Наименование банка", &prdspka.nambank, WholeRow, 0, openBanks},
                {"БИК", &prdspka.bikbank, WholeRow, 12},
                {"Корр. счет", &prdspka.ksbank, WholeRow, 25},
                {"Где корр.сч.", &prdspka.gdeksb, WholeRow},
                {"Расчетный счет", &prdspka.rsbank, WholeRow, 25},
            }};
}

Fields personSnapshotFields(Fields more)
{
    const auto& t = prdspka;
    // Nine columns go in front of the caller's, in a copy of the list. The last four have no box
    // on the person's pages, but an entrepreneur's document prints them.
    more.insert(more.begin(), {&t.nambank, &t.bikbank, &t.ksbank, &t.gdeksb, &t.rsbank, &t.okpopb, &t.okvedpb,
                               &t.okonhpb, &t.ogrnpb});
    return snapshotFields(more);
}

const CardKind& personCard()
{
    static const CardKind kind{
        .title = "Учетная карточка Контрагента - Физическое лицо",
        .pages = {requisites(), bankRequisites()},
        .firstFocus = &prdspka.inn,
        .copiedFields = personSnapshotFields({&prdspka.lic}),
        .registers = {{"Паспорт", ScreenId::PassportScans, "form"}},
        .printForm = personPrintForm(),
        .ownerName = &prdspka.namek,
    };
    return kind;
}

} // namespace selvinor
