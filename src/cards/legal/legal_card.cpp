/*
 * Describes the card of a legal entity as data: one page of four groups of boxes, ten document
 * slots, the registers reached from it and its printed form. legalCard assembles these once and
 * hands out the same object afterwards. Each box names a column of prdspka, and two of them also
 * carry a function that opens a book. Several of these columns mean something else on a person's
 * card, so a caption here says nothing about the same column there.
 */
#include "cards/legal/legal_card.h"

#include "cards/legal/legal_print_form.h"
#include "data/counterparties.h"
#include "forms/book.h"

namespace selvinor {
namespace {

using enum Span;

// Offers the legal forms for choice. The number and the name of the chosen row go together to
// nopful and opful of the given counterparty, so that the two stay in step.
void openLegalForms(Desk& desk, const Record& counterparty)
{
    Book book(desk,
              {.name = "spspopur",
               .title = "Справочник Организационно-правовые формы Юридических лиц",
               .rows = spspopur,
               .columns = {{"Код", &spspopur.nn, 7}, {"Организационно-правовая форма ЮЛ", &spspopur.opf}},
               .transfers = {{&spspopur.nn, &prdspka.nopful}, {&spspopur.opf, &prdspka.opful}},
               .extent = {620, 380}},
              counterparty);
    // The book is a local object, destroyed when this function returns, so it has to be shown
    // modally.
    desk.showModal(book);
}

// The record goes unused, as the screen is opened by its id alone. The parameter is there to match
// the signature that a box expects of its opener.
void openBanks(Desk& desk, const Record&)
{
    desk.open({ScreenId::LegalBankBook});
}

Page requisites()
{
    // A group with an empty heading gets no title line on the page. The 0 after TwoThirds is a
    // width, which leaves the box unfitted to a number of characters; it is written out to reach
    // the opener that follows.
    const Group identity{{},
                         {
                             {"Краткое Наименование КА", &prdspka.namek, TwoThirds},
                             {"Дата", &prdspka.datt},
                             {"Полное Наименование КА", &prdspka.naim, WholeRow},
                             {"Орг.-правовая форма ЮЛ", &prdspka.opful, TwoThirds, 0, openLegalForms},
                             {"№ в ЕГРЮЛ", &prdspka.dopp1},
                             {"ОГРН", &prdspka.ogrn},
                             {"ИНН", &prdspka.inn},
                             {"КПП", &prdspka.kpp},
                             {"№ свид.", &prdspka.dopp3},
                             {"Серия свид. ", &prdspka.dopp2},
                             {"Дата свид. ", &prdspka.dopp4},
                             {"ОКВЭД", &prdspka.okved},
                             {"ОКПО", &prdspka.okpo},
                             {"ОКОНХ", &prdspka.okonh},
                         }};
    const Group contacts{"Адреса и связь",
                         {
                             {"Юридический адрес", &prdspka.ua, WholeRow},
                             {"Почтовый адрес", &prdspka.mesto, WholeRow},
                             {"Телефон", &prdspka.tel},
                             {"Факс", &prdspka.fax, TwoThirds, 21},
                             {"E-mail, WWW", &prdspka.email, TwoThirds},
                         }};
    // Here rs and ks are the bank accounts. A person's card keeps the series and number of the
    // passport in the same two columns, so code that handles both kinds has to know which one it
    // has.
    const Group bank{"Банк",
                     {
                         {"Наименование банка", &prdspka.bank, TwoThirds, 0, openBanks},
                         {"БИК", &prdspka.bik},
                         {"Корр. счет", &prdspka.ks, Third, 21},
                         {"Где корр.сч.", &prdspka.dopgde, TwoThirds},
                         {"Расчетный счет", &prdspka.rs, Third, 21},
                     }};
    const Group officers{"Руководство",
                         {
                             {"Должность Руководителя", &prdspka.dlruk},
                             {"ФИО Руководителя", &prdspka.fioruk, TwoThirds},
                             {"Действующий на основании", &prdspka.chegg},
                             {"ФИО для подписи", &prdspka.krafio, TwoThirds},
                             {"№ доверенности", &prdspka.nomdov},
                             {"Дата дов.", &prdspka.datdov},
                             {"Оконч. срока действ.", &prdspka.datpodov},
                             {"ФИО Главбуха", &prdspka.fiobux, TwoThirds},
                         }};
    return {requisitesTitle, {identity, contacts, bank, officers}};
}

// Each slot pairs one of file1 to file10 with a second column of its own. A new slot needs two
// columns that no other slot uses.
std::vector<Slot> documents()
{
    return {
        {"Свидетельство Регистрационной палаты", &prdspka.file1, &prdspka.mrp},
        {"Протокол назначения Генерального Директора", &prdspka.file2, &prdspka.protgen},
        {"Протокол назначения Главного бухгалтера", &prdspka.file3, &prdspka.protbux},
        {"Свидетельство о постановке на учет в налоговом органе ЮЛ и присвоении ИНН", &prdspka.file4,
         &prdspka.postuch},
        {"Решение о государственной регистрации ЮЛ при создании в ИМНС", &prdspka.file5, &prdspka.reshimns},
        {"Свидетельство о государственной регистрации ЮЛ при создании в ИМНС", &prdspka.file6,
         &prdspka.svimns},
        {"Информационное письмо об учете в ЕГРПО ГК РФ", &prdspka.file7, &prdspka.pisogrn},
        {"Справка о банковских и прочих реквизитах предприятия", &prdspka.file8, &prdspka.rekvisit},
        {"Справка о юридическом и фактическом адресах организаций", &prdspka.file9, &prdspka.spadr},
        {"Справка из Налоговой Инспекции об отсутствии задолженностей перед бюджетом", &prdspka.file10,
         &prdspka.spotz},
    };
}

} // namespace

// The kind is built on the first call and lives until the program ends, so the reference may be
// kept. Later calls do not rebuild it, and whatever it was given at that first call stays as it
// was.
const CardKind& legalCard()
{
    // Of the boxes on the page, the three of the power of attorney (its number, date and expiry)
    // are named here for the snapshots.
    static const CardKind kind{
        .title = "Учетная карточка Контрагента - Юридическое лицо",
        .pages = {requisites()},
        .firstFocus = &prdspka.namek,
        .copiedFields = snapshotFields({&prdspka.nomdov, &prdspka.datdov, &prdspka.datpodov}),
        .documentSlots = documents(),
        .registers = {{"Устав", ScreenId::Charter},
                      {"Учредит.Договор", ScreenId::FoundingContract},
                      {"Лицензии", ScreenId::Licences},
                      {"Баланс", ScreenId::BalanceSheets},
                      {"Форма №2", ScreenId::ProfitAndLoss},
                      {"Прочие", ScreenId::OtherDocuments}},
        .printForm = legalPrintForm(),
        .ownerName = &prdspka.naim,
        .hasEmployees = true,
        .hasBookLegend = true,
        .plainOnSmallScreens = true,
        .largestViewRegisters = SizeFamily::Medium,
    };
    return kind;
}

} // namespace selvinor
