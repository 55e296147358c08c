/*
 * Lists the lines of a legal entity's printed document in the order of printing, as one flat run
 * without section names or gaps.
 */
#include "cards/legal/legal_print_form.h"

#include "data/schema.h"

namespace selvinor {

PrintForm legalPrintForm()
{
    // This list is separate from the card's boxes: the power of attorney and the registration
    // certificate, for example, are on the card but not here. A box added to the card reaches the
    // paper only if it is added here too.
    const DocumentLines lines{
        {"Дата внесения в базу", &prdspka.datt},
        {"Краткое наименование контрагента", &prdspka.namek},
        {"ОГРН", &prdspka.ogrn},
        {"ИНН", &prdspka.inn},
        {"КПП", &prdspka.kpp},
        {"Полное наименование контрагента", &prdspka.naim},
        {"Организационно-правовая форма юридического лица", &prdspka.opful},
        {"Юридический адрес", &prdspka.ua},
        {"Почтовый адрес", &prdspka.mesto},
        {"Расс. счет", &prdspka.rs},
        {"Наименование банка", &prdspka.bank},
        {"Корр. счет", &prdspka.ks},
        {"БИК", &prdspka.bik},
        {"ОКПО", &prdspka.okpo},
        {"ОКВЭД", &prdspka.okved},
        {"ОКОНХ", &prdspka.okonh},
        {"Телефон", &prdspka.tel},
        {"Факс", &prdspka.fax},
        {"E-mail, WWW", &prdspka.email},
        {"ФИО руководителя", &prdspka.fioruk},
        {"ФИО главбуха", &prdspka.fiobux},
    };
    return {"Печать Карточки", "karul", "Контрагент - Юридическое лицо", lines};
}

} // namespace selvinor
