/*
 * Composes an entrepreneur's printed document by joining its own lines with the personal and bank
 * lines that a person's document also uses.
 */
#include "cards/entrepreneur/entrepreneur_print_form.h"

#include "cards/person/person_print_form.h"
#include "data/schema.h"

namespace selvinor {

PrintForm entrepreneurPrintForm()
{
    const DocumentLines identity{
        {"Дата внесения в базу", &prdspka.datt},
        {"Фамилия Имя Отчество", &prdspka.namek},
        {"ИНН", &prdspka.inn},
        {"ОГРН", &prdspka.ogrnpb},
        {"Дата свидетельства о постановке на учет в ГНИ", &prdspka.dsved, GapAfter::InBoth},
    };
    // The permit borrows columns that a legal entity uses otherwise: its issuer is in ua and its
    // number in okved. The activity codes below therefore come from the separate pb columns.
    const DocumentLines permit{
        {"Разрешение на предпринимательскую деятельность"},
        {"Выдавший орган", &prdspka.ua},
        {"Дата", &prdspka.dv1},
        {"Номер", &prdspka.okved},
        {"Действительно по (дата)", &prdspka.dv2, GapAfter::InBoth},
    };
    const DocumentLines codes{
        {"ОКПО", &prdspka.okpopb},
        {"ОКВЭД", &prdspka.okvedpb},
        {"ОКОНХ", &prdspka.okonhpb},
    };
    return {"Печать карточки", "karpb", "Контрагент - Индивидуальный предприниматель",
            identity + personalLines(GapAfter::InBoth) + permit + bankLines() + codes};
}

} // namespace selvinor
