/*
 * Builds a person's printed document from blocks of lines, two of which an entrepreneur's document
 * shares.
 */
#include "cards/person/person_print_form.h"

#include "data/schema.h"

namespace selvinor {

// The line of the flat keeps GapAfter::InWord whatever `gap` is, so even with InBoth the gap
// between the address and the telephones is for Word alone.
DocumentLines personalLines(GapAfter gap)
{
    return {
        {"Документ, удостоверяющий личность"},
        {"Серия", &prdspka.rs},
        {"Номер", &prdspka.ks},
        {"Дата выдачи", &prdspka.dvid},
        {"Срок действия", &prdspka.srokd},
        {"Кем выдан", &prdspka.mesto, gap},
        {"Регистрация"},
        {"Индекс", &prdspka.bik},
        {"Город", &prdspka.bank},
        {"Улица", &prdspka.fioruk},
        {"Дом", &prdspka.fiobux},
        {"Корпус", &prdspka.okpo},
        {"Квартира", &prdspka.okonh, GapAfter::InWord},
        {"Контактный телефон", &prdspka.tel},
        {"Мобильный телефон", &prdspka.fax},
        {"E-mail, WWW", &prdspka.email, gap},
    };
}

// These are the bank columns of persons. The similar bank, bik, ks and rs are printed by
// personalLines, as the city, postal index and passport.
DocumentLines bankLines()
{
    return {
        {"Банковские реквизиты"},
        {"Наименование банка", &prdspka.nambank},
        {"БИК", &prdspka.bikbank},
        {"Корр. счет", &prdspka.ksbank},
        {"Где корр. счет", &prdspka.gdeksb},
        {"Расчетный счет", &prdspka.rsbank},
    };
}

PrintForm personPrintForm()
{
    const DocumentLines identity{
        {"Дата внесения в базу", &prdspka.datt},
        {"Фамилия Имя Отчество", &prdspka.namek},
        {"ИНН", &prdspka.inn, GapAfter::InWord},
    };
    const DocumentLines account{{"Лицевой счет", &prdspka.lic}};
    // The account has no section name of its own, so it has to follow the bank lines directly.
    return {"Печать карточки", "karfl", "Контрагент - Физическое лицо",
            identity + personalLines(GapAfter::InWord) + bankLines() + account};
}

} // namespace selvinor
