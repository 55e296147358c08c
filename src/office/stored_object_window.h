// Showing a legacy general field: its box, its hint, and the window that a double click opens.
#pragma once

#include "forms/desk.h"

#include <QLineEdit>

class QLabel;

namespace selvinor {

void showStoredObject(Desk& desk, const Record& record, const GeneralField& field);

QLabel* storedObjectHint();

class StoredObjectBox : public QLineEdit
{
public:
    StoredObjectBox(Desk& desk, Record record, const GeneralField& field);

    void display(const Row& row);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Desk& m_desk;
    Record m_record;
    const GeneralField& m_field;
};

} // namespace selvinor
