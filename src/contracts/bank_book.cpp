/*
 * Lists the banks for the user to search, extend and pick from, on top of what Book does.
 * definitionFor decides by the kind of counterparty which columns a chosen bank is copied to. A
 * new bank is appended first, then completed in a small dialog, and then shown in the grid, where
 * its remaining fields can be filled in.
 */
#include "contracts/bank_book.h"

#include "data/banks.h"
#include "data/owner.h"
#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/status_window.h"

#include <QFormLayout>

namespace selvinor {
namespace {

BookDefinition definitionFor(BankBook::Fills fills)
{
    using Transfers = std::vector<BookDefinition::Transfer>;
    // Unlike a person, a legal entity also keeps the bank's number, in nbank.
    const Transfers toLegalEntity{{&spbank.nn, &prdspka.nbank},
                                  {&spbank.nam, &prdspka.bank},
                                  {&spbank.bik, &prdspka.bik},
                                  {&spbank.ks, &prdspka.ks},
                                  {&spbank.gdekor, &prdspka.dopgde}};
    // A person's bank needs columns of its own, because bank, bik and ks hold the city, the postal
    // index and the passport number there.
    const Transfers toPerson{{&spbank.nam, &prdspka.nambank},
                             {&spbank.bik, &prdspka.bikbank},
                             {&spbank.ks, &prdspka.ksbank},
                             {&spbank.gdekor, &prdspka.gdeksb}};
    return {.title = "Справочник Банков",
            .rows = allBanks(),
            .columns = {{"Наименование банка", &spbank.nam},
                        {"БИК", &spbank.bik, 9},
                        {"Корр. счет", &spbank.ks, 20},
                        {"Где корр. счет", &spbank.gdekor}},
            .transfers = fills == BankBook::Fills::LegalEntity ? toLegalEntity : toPerson,
            .extent = {720, 400}};
}

// It warns, but keeps whatever was typed: the row can be completed in the book.
void enterBank(Desk& desk, const Record& bank)
{
    constexpr int bikLength = 9;
    Dialog dialog(desk, "vvbank", "Ввод банка", Dialog::CloseBox::Absent);
    auto* name = new BoundBox(desk, bank, spbank.nam);
    auto* bik = new BoundBox(desk, bank, spbank.bik);
    const auto warn = [&](const QString& text) {
        showStatus(dialog, text, std::chrono::seconds(3), {{60, 46}});
    };
    // A failed check gives a warning, and the dialog closes all the same. Surrounding spaces are
    // not counted, so nine characters and a trailing space still have the right length; whether
    // they are digits is not checked.
    QPushButton* enter = commandButton(desk, "Ввод", "_save", [&] {
        if (name->text().trimmed().isEmpty() || bik->text().trimmed().isEmpty())
            warn("Заполните ВСЕ поля!");
        else if (bik->text().trimmed().size() != bikLength)
            warn("Введите правильный БИК!");
        dialog.accept();
    });
    fitToCharacters(*name, 45);
    fitToCharacters(*bik, 12);

    auto* boxes = new QFormLayout;
    boxes->addRow(label("Наименование банка", name), name);
    boxes->addRow(label("БИК", bik), bik);
    dialog.setLayout(column({boxes, row({stretch, enter})}));
    desk.showModal(dialog);
}

} // namespace

// The counterparty is looked up before Book is constructed, so this works from the `desk`
// parameter and not from members. The record is settled here, by the value of nomrec at opening.
BankBook::BankBook(Desk& desk, Fills fills)
    : Book(desk, definitionFor(fills),
           Owner::of(desk.database(), desk.state().nomrec)->item(prdspka, desk.state().nomrec))
{
    QLineEdit* search =
        searchBox(desk, [this](const QString& text) { m_grid->list(banksBeginningWith(text)); });
    search->setAccessibleName("Поиск");
    search->setPlaceholderText("Первые буквы наименования");
    QPushButton* all = commandButton(desk, "Все записи", {}, [this] {
        // Goes back to the full list after a search, with the focus on the grid so that the
        // keyboard works on its rows at once.
        m_grid->list(allBanks());
        m_grid->setFocus();
    });
    m_layout->insertLayout(0, row({search, all}));
    search->setFocus();
}

void BankBook::add()
{
    // The row has to exist before the dialog opens, because the dialog's boxes are bound to its
    // record.
    const Record bank = appendBank(m_database);
    enterBank(m_desk, bank);
    // Reloaded first, or goTo would look through a list made before the bank was added.
    m_grid->reload();
    // The search may hide the new bank, and the user has yet to give it its account.
    if (!m_grid->goTo(bank.number()))
        m_grid->list(allBanks());
    m_grid->showAdded(bank, &spbank.ks);
}

void BankBook::remove()
{
    m_grid->deleteCurrent("Удаление", BoundGrid::AfterNo::Down);
}

void BankBook::pick()
{
    // There may be no current row, for instance after a search that finds nothing. Then there is
    // nothing to copy, and the user is asked for a record.
    if (m_grid->current())
        Book::pick();
    else
        askForRecord(*this);
}

} // namespace selvinor
