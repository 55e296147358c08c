// The bank book, which fills the bank requisites of the counterparty at nomrec, and its entry dialog.
#pragma once

#include "forms/book.h"

namespace selvinor {

class BankBook : public Book
{
public:
    // Legal entities and persons keep their bank in different fields.
    enum class Fills { LegalEntity, Person };

    BankBook(Desk& desk, Fills fills);

protected:
    void add() override;
    void remove() override;
    void pick() override;
};

} // namespace selvinor
