// The card of the counterparty at nomrec. The edit card writes straight into the live record; the view card
// shows a live record or a snapshot and writes nothing.
#pragma once

#include "cards/card_kind.h"
#include "data/owner.h"
#include "forms/screen.h"

namespace selvinor {

class RequisitesPage;

class Card : public Screen
{
public:
    Card(Desk& desk, Variant variant, const CardKind& (*kind)());

    void activated() override;

private:
    QWidget* pages();
    QWidget* documentsPage();
    QLayout* commands();
    QWidget* printControl();

    // From a view card only a user with full rights reaches the lists that change data.
    Mode listMode() const;

    void openRegister(ScreenId screen);
    void openEmployees();
    void openContracts();
    void saveAndReturn();
    void followRestore();

    Variant m_variant;
    const CardKind& m_kind;
    // None for a snapshot of a counterparty deleted since, which is history alone.
    std::shared_ptr<Owner> m_owner;
    // The number of the snapshot that the card shows, found again after a restore.
    std::shared_ptr<RecNo> m_snapshot;
    Record m_record; // the live record through its owner, or the snapshot
    qint64 m_nump8;  // the counterparty's number
    RecNo m_known;   // the record's number as the card last told nomrec
    std::optional<Row> m_shown;
    bool m_lost = false; // a restore has taken its record away, and the card has said so
    std::vector<RequisitesPage*> m_pages;
    DocumentSlots* m_slots = nullptr;
    QLineEdit* m_bookSwatch = nullptr;
};

} // namespace selvinor
