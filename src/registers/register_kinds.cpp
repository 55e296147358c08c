#include "registers/register_kinds.h"

#include <algorithm>

namespace selvinor {

const RegisterKind& registerKind(ScreenId screen)
{
    // The charter and the passport scans can share a table, since no counterparty has both.
    static const RegisterKind kinds[] = {
        {ScreenId::Charter, ustav, 's', "Устав Организации"},
        {ScreenId::PassportScans, ustav, 's', "Фото паспорта", "ФамилияИмяОтчество"},
        {ScreenId::FoundingContract, uchdog, 'u', "Учредительный договор Организации"},
        {ScreenId::Licences, licens, 'l', "Лицензии Организации"},
        {ScreenId::BalanceSheets, balans, 'b', "Баланс Организации"},
        {ScreenId::ProfitAndLoss, for2, 'f', "Отчет о прибылях и убытках (Форма №2) организации"},
        {ScreenId::OtherDocuments, proch, 'p', "Прочие документы Организации"},
    };
    return *std::ranges::find(kinds, screen, &RegisterKind::screen);
}

} // namespace selvinor
