// The employees of the counterparty in kid.
#pragma once

#include "forms/dialog.h"

namespace selvinor {

class BoundGrid;

class EmployeeList : public Dialog
{
public:
    EmployeeList(Desk& desk, Variant variant);

private:
    qint64 m_owner;
    QString m_ownerName;
    BoundGrid* m_grid;
};

} // namespace selvinor
