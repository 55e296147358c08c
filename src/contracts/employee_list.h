// The employees of the counterparty in kid.
#pragma once

#include "data/owner.h"
#include "forms/dialog.h"

namespace selvinor {

class BoundGrid;

class EmployeeList : public Dialog
{
public:
    EmployeeList(Desk& desk, Variant variant);

private:
    std::shared_ptr<Owner> m_owner;
    QString m_ownerName;
    BoundGrid* m_grid;
};

} // namespace selvinor
