// The numbered rows that belong to a counterparty: register items, contracts and employees. A new row takes
// the number of the owner's last row plus one, so the number of a deleted last row comes back.
#pragma once

#include "data/database.h"

namespace selvinor {

Query documentsOf(const DocumentTable& table, qint64 owner);
Query employeesOf(qint64 owner);

Record appendRegisterItem(Database& database, const RegisterTable& table, qint64 owner);
Record appendContract(Database& database, qint64 owner);
Record appendEmployee(Database& database, qint64 owner, const QString& ownerName);

KopeckTotal contractTotal(Database& database, qint64 owner);

} // namespace selvinor
