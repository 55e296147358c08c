// A card's fixed places for attached documents.
#pragma once

#include "forms/desk.h"

class QLabel;
class QLineEdit;

namespace selvinor {

class StoredObjectBox;

// A slot's number is its place in the card's list, from 1.
struct Slot {
    QString caption;
    const TextField* nameField;
    const GeneralField* legacyField;
};

class DocumentSlots : public QWidget
{
public:
    // In the read-only mode a slot can only be viewed.
    DocumentSlots(Desk& desk, Record record, const std::vector<Slot>& places, Mode mode);

    // Also shows or hides the legacy boxes, as the settings now stand.
    void display(const Row& row);

private:
    struct Boxes {
        const TextField* nameField;
        QLineEdit* name;
        StoredObjectBox* legacy;
    };

    Desk& m_desk;
    std::vector<Boxes> m_boxes;
    QLabel* m_legacyHint;
};

} // namespace selvinor
