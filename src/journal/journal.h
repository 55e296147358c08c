// The journal of counterparties, the main screen: the live records, or one counterparty's snapshots. Its
// read-only variant lacks the commands that change data.
#pragma once

#include "data/counterparties.h"
#include "data/owner.h"
#include "forms/screen.h"

class QLineEdit;
class QPushButton;

namespace selvinor {

class BoundGrid;

class Journal : public Screen
{
public:
    Journal(Desk& desk, Variant variant);

    void activated() override;

private:
    QLayout* searchBar();
    QLayout* legend();
    QWidget* counterpartyCommands();
    QWidget* journalCommands();
    QWidget* printControl();

    void list(const Query& counterparties, CounterpartyOrder order);
    std::shared_ptr<Owner> historyOwner();
    void listHistory(const std::shared_ptr<Owner>& owner);
    void showMode();

    // A button whose command needs a current row, and says so if there is none.
    QPushButton* rowButton(const QString& caption, const QString& pictureName,
                           void (Journal::*command)(const Row&));

    void add();
    void viewCard(const Row& row);
    void editCard(const Row& row);
    void openCard(const Row& row, Mode mode);
    void openContracts(const Row& row);
    void blackList();
    void switchHistory();
    void switchNameEditing();

    Variant m_variant;
    BoundGrid* m_grid;
    QPushButton* m_history = nullptr;
    QPushButton* m_nameEditing = nullptr;
    QLineEdit* m_currentRowSwatch;
    QLineEdit* m_blackListSwatch;
    CounterpartyOrder m_order = CounterpartyOrder::ByName;
    bool m_editingNames = false;
    bool m_wasActive = false;
};

} // namespace selvinor
