// Made-up counterparties, with the names, addresses and numbers that real ones have in length and in kind.
#pragma once

#include "data/counterparties.h"

#include <QRandomGenerator>

namespace selvinor {

class SampleRequisites
{
public:
    FieldValues counterparty(qint64 npor, Kind kind);
    FieldValues contract(qint64 owner, qint64 item);
    FieldValues employee(qint64 owner, qint64 item);

private:
    FieldValues legalEntity();
    FieldValues person();
    FieldValues entrepreneur();

    QString any(const QStringList& words);
    QString digits(int count);
    QDate date();
    QString fullName();
    QString address();
    QString telephone();

    QRandomGenerator m_random{1};
};

} // namespace selvinor
