// What "Печать списка договоров" puts out for the counterparty of a contract list, with the name `norga`.
#pragma once

#include "data/owner.h"
#include "office/report.h"
#include "office/text_document.h"

namespace selvinor {

Report jourdg(Database& database, const Owner& owner, const QString& norga);
TextDocument contractDocument(Database& database, const Owner& owner, const QString& norga, Office office);

} // namespace selvinor
