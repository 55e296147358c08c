/*
 * Builds the card of one counterparty from a CardKind and keeps it in step with the database. The
 * constructor resolves nomrec to a live record or a snapshot and lays out the pages; activated
 * then reads the record and hands the row to the pages and document slots. That row stays in
 * m_shown, because after a restore followRestore finds a snapshot again by its contents. Once the
 * record is gone, m_lost stops both from reading it again.
 */
#include "cards/card.h"

#include "cards/card_output.h"
#include "cards/requisites_page.h"
#include "data/counterparties.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/look.h"
#include "office/print_control.h"

#include <QScrollArea>
#include <QTabWidget>

namespace selvinor {
namespace {

TitleButtons titleButtonsOf(Variant variant)
{
    if (!variant.isSmall())
        return TitleButtons::NoMaximise;
    return variant.isEditable() ? TitleButtons::All : TitleButtons::None;
}

// A task bar can leave less room than the page was made for.
QWidget* scrollable(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // These two lines must follow setWidget, which turns the page's own background filling on.
    page->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

// The members are initialised in the order of their declaration, and each builds on those before
// it. If nomrec is 57 and the owner's own record is 12, the card shows snapshot 57 through that
// owner; if both are 12, it shows the live record. Without an owner the record is taken by its
// number alone.
Card::Card(Desk& desk, Variant variant, const CardKind& (*kind)())
    : Screen(desk, kind().title, titleButtonsOf(variant), {790, 540}), m_variant(variant), m_kind(kind()),
      m_owner(Owner::ofShown(m_database, m_state.nomrec)),
      m_snapshot(m_owner && m_owner->ownNumber() != m_state.nomrec ? std::make_shared<RecNo>(m_state.nomrec)
                                                                   : nullptr),
      m_record(!m_owner     ? m_database.record(prdspka, m_state.nomrec)
               : m_snapshot ? Record(m_database, prdspka, m_snapshot, m_owner)
                            : m_owner->own()),
      m_nump8(m_record[prdspka.npor]), m_known(m_record.number())
{
    QBoxLayout* content = column({pages(), commands()});
    content->setContentsMargins(6, 4, 6, 6);
    setContent(content);
    // The result is used unchecked, so a widget with the name of firstFocus must be among the
    // pages, which are built by now.
    if (variant.isEditable())
        findChild<QWidget*>(m_kind.firstFocus->name)->setFocus();
    connect(&desk, &Desk::dataReplaced, this, [this] { m_desk.attempt([this] { followRestore(); }); });
}

void Card::activated()
{
    // A card whose record is gone has said so.
    if (m_lost)
        return;
    // Read anew at each activation, so changes made on other screens show up here.
    const Row& row = m_shown.emplace(m_record.read());
    for (RequisitesPage* page : m_pages)
        page->display(row);
    if (m_slots)
        m_slots->display(row);
    if (m_bookSwatch)
        paintBox(*m_bookSwatch, toQColor(m_state.ccc98));
}

QWidget* Card::pages()
{
    auto* tabs = new QTabWidget;
    for (const Page& page : m_kind.pages)
        tabs->addTab(scrollable(m_pages.emplace_back(new RequisitesPage(m_desk, m_record, page, m_variant))),
                     page.title);
    tabs->addTab(scrollable(documentsPage()), "Отсканированные документы");

    if (m_kind.hasBookLegend && m_variant.isEditable()) {
        const char* const legend = " -  Поля с заполнением из справочников";
        m_bookSwatch = swatch(legend);
        QWidget* corner = panel(row({m_bookSwatch, hint(legend)}));
        corner->layout()->setContentsMargins(0, 0, 0, m_desk.scaled(4));
        tabs->setCornerWidget(corner);
    }
    return tabs;
}

QWidget* Card::documentsPage()
{
    if (!m_kind.documentSlots.empty())
        m_slots = new DocumentSlots(m_desk, m_record, m_kind.documentSlots, m_variant.mode);
    QBoxLayout* buttons = row({});
    // The click handler keeps a reference to the button's entry, so the CardKind must outlive the
    // card and its registers must not change.
    for (const RegisterButton& button : m_kind.registers)
        buttons->addWidget(commandButton(m_desk, button.caption,
                                         m_variant.isSmall() ? QString() : button.picture,
                                         [this, &button] { openRegister(button.screen); }));
    buttons->addStretch();

    auto* page = new QWidget;
    page->setLayout(column({m_slots, buttons, stretch}));
    page->layout()->setSpacing(m_desk.scaled(14));
    buttons->setSpacing(m_desk.scaled(6));
    return page;
}

QLayout* Card::commands()
{
    // Empty picture names give buttons with captions alone. This applies only to an edit card on a
    // small screen, and only for kinds that ask for it.
    const bool plain = m_kind.plainOnSmallScreens && m_variant.isSmall() && m_variant.isEditable();
    QPushButton* contracts =
        commandButton(m_desk, "Договоры Контрагента", plain ? "" : "library", [this] { openContracts(); });
    QPushButton* employees =
        m_kind.hasEmployees
            ? commandButton(m_desk, "Сотрудники", plain ? "" : "login_s1", [this] { openEmployees(); })
            : nullptr;
    QPushButton* leave = m_variant.isEditable()
                             ? commandButton(m_desk, "Ввод", "_save", [this] { saveAndReturn(); })
                             : commandButton(m_desk, "Выход", m_variant.isSmall() ? "_save" : "close",
                                             [this] { m_desk.handOver({ScreenId::Journal}); });
    return row({contracts, employees, stretch, printControl(), stretch, leave});
}

// The two ways of printing differ in extent: the report covers the counterparty's live record and
// its snapshots, the document only the record on show.
QWidget* Card::printControl()
{
    auto* control = new PrintControl(m_desk, m_kind.printForm.command, {}, [this](const Progress& progress) {
        return cardReport(m_kind, m_record, progress);
    });
    control->offerDocument(*this, [this](Office office, const Progress&) {
        return cardDocument(m_kind.printForm, m_record.read(), office);
    });
    return control;
}

Mode Card::listMode() const
{
    return m_variant.isEditable() || m_state.hasFullRights() ? Mode::Edit : Mode::ReadOnly;
}

void Card::openRegister(ScreenId screen)
{
    // The name and number go into the shared state before the screen opens, since the call itself
    // carries only the screen, mode and size.
    m_state.norga = m_record[*m_kind.ownerName].trimmed();
    m_state.bal = m_record.number();
    m_desk.open(
        {screen, listMode(),
         m_variant.isEditable() ? m_variant.size : std::min(m_variant.size, m_kind.largestViewRegisters)});
}

void Card::openEmployees()
{
    m_state.nk = m_record[*m_kind.ownerName].trimmed();
    m_state.kid = m_record.number();
    // Passes the card's own mode, not listMode, so from a view card the list opens for viewing
    // even with full rights.
    m_desk.open({ScreenId::Employees, m_variant.mode});
}

void Card::openContracts()
{
    // Takes the name from namek for each kind of card, where the registers and the employee list
    // go by ownerName.
    m_state.norga = m_record[prdspka.namek].trimmed();
    m_state.bal = m_record.number();
    m_desk.handOver({ScreenId::Contracts, listMode()});
}

void Card::saveAndReturn()
{
    // The boxes have written into the live record already, so what is left to do is to add its
    // copied fields to the history.
    appendSnapshot(m_record, m_kind.copiedFields, m_state);
    m_desk.handOver({ScreenId::Journal});
}

// After another workstation's restore the card goes on with its counterparty. Where that is gone, it says so
// once and gives up the typing that can no longer be stored, so that it closes as a card does.
void Card::followRestore()
{
    if (m_lost)
        return;
    // Sets m_lost before anything else, so later activations and restores leave the card alone.
    // The exception is then thrown on to Desk::attempt.
    const auto giveUp = [this] {
        m_lost = true;
        for (RequisitesPage* page : m_pages)
            page->giveUp();
    };
    try {
        if (m_owner)
            m_owner->followRestore();
        // A snapshot is known by what it holds.
        if (m_snapshot && m_shown) {
            // The owner must be confirmed first, as the search is narrowed to its snapshots. The
            // new number goes into the RecNo that m_record shares, so the read below already finds
            // the right row; 0 means that no match was found.
            m_owner->confirm(Doing::Reading);
            *m_snapshot =
                m_database.findAgain(m_owner->narrowed(snapshotsOf(m_nump8)), *m_shown, prdspka.fields);
            if (*m_snapshot == 0)
                throw RecordGone();
        }
        // nomrec is moved only if it still holds what this card last knew. If m_known and nomrec
        // are both 12 and the record is now 15, both become 15; if nomrec has meanwhile become 30,
        // it stays 30 and only m_known changes.
        const Row& row = m_shown.emplace(m_record.read());
        // The books that the card opens go by it.
        if (m_state.nomrec == std::exchange(m_known, m_record.number()))
            m_state.nomrec = m_known;
        for (RequisitesPage* page : m_pages)
            page->display(row);
        if (m_slots)
            m_slots->display(row);
    } catch (const RecordGone&) {
        giveUp();
        throw;
    } catch (const OwnerGone&) {
        giveUp();
        throw;
    }
}

} // namespace selvinor
