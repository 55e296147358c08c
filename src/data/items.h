// The numbered rows that belong to a counterparty: register items, contracts and employees. A new row takes
// the number of the owner's last row plus one, so the number of a deleted last row comes back.
#pragma once

#include "data/owner.h"

namespace selvinor {

Query documentsOf(const DocumentTable& table, const Owner& owner);
Query employeesOf(const Owner& owner);

Record appendRegisterItem(Database& database, const RegisterTable& table, const Owner& owner);
Record appendContract(Database& database, const Owner& owner);
Record appendEmployee(Database& database, const Owner& owner, const QString& ownerName);

KopeckTotal contractTotal(Database& database, const Owner& owner);

} // namespace selvinor
