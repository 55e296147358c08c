// What "Печать списка договоров" puts out for the counterparty with the number `bal` and the name `norga`.
#pragma once

#include "data/database.h"
#include "office/report.h"
#include "office/text_document.h"

namespace selvinor {

Report jourdg(Database& database, qint64 bal, const QString& norga);
TextDocument contractDocument(Database& database, qint64 bal, const QString& norga, Office office);

} // namespace selvinor
