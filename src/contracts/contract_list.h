// The contracts of the counterparty in bal, with their attached texts and their total. Its two variants have
// the same commands; only a restricted user is kept to viewing and printing.
#pragma once

#include "data/owner.h"
#include "forms/screen.h"

class QLineEdit;

namespace selvinor {

class DocumentGrid;

class ContractList : public Screen
{
public:
    ContractList(Desk& desk, Variant variant);

    void activated() override;

private:
    QLayout* contractCommands();
    QWidget* printControl();

    void showTotal();

    std::shared_ptr<Owner> m_owner;
    QString m_ownerName;
    DocumentGrid* m_grid;
    QLineEdit* m_total;
};

} // namespace selvinor
