#include "journal/journal.h"

#include "data/owner.h"
#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/look.h"
#include "forms/status_window.h"
#include "journal/black_list_dialog.h"
#include "journal/journal_output.h"
#include "journal/new_counterparty_dialog.h"
#include "office/print_control.h"

#include <QComboBox>

namespace selvinor {
namespace {

const char* const currentRowLegend = " - текущий контрагент (курсор)";
const char* const blackListLegend = "- в черном списке";

QString titleOf(Variant variant)
{
    if (!variant.isEditable())
        return "Журнал Контрагентов - доступ к документам только через карточку ";
    if (variant.isSmall())
        return "Журнал КА - доступ к документам через карточку (DblClk на краткое наим. КА в режиме Редактировать)";
    return "Журнал Контрагентов - доступ к документам только через карточку (DblClk на краткое наименование КА в режиме Редактировать)";
}

ScreenId cardOf(Kind kind)
{
    constexpr ScreenId cards[] = {ScreenId::LegalCard, ScreenId::PersonCard, ScreenId::EntrepreneurCard};
    return cards[static_cast<int>(kind) - 1];
}

// A button that switches a mode reads red while the mode is on, and blue while it is off.
void showSwitch(QPushButton& button, const QString& caption, bool on)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, on ? QColor(255, 0, 0) : QColor(0, 0, 255));
    button.setPalette(palette);
    button.setText(caption);
}

} // namespace

Journal::Journal(Desk& desk, Variant variant)
    : Screen(desk, titleOf(variant), variant.isSmall() ? TitleButtons::All : TitleButtons::NoMaximise,
             {790, 530}),
      m_variant(variant),
      m_grid(new BoundGrid(desk, prdspka,
                           {{"Краткое наименование Контрагента", &prdspka.namek, 0, Column::MultiLine},
                            {"Статус контрагента", &prdspka.sdel, 30}},
                           Mode::ReadOnly)),
      m_currentRowSwatch(swatch(currentRowLegend)), m_blackListSwatch(swatch(blackListLegend))
{
    QBoxLayout* body = row(
        {column({m_grid, legend()}), column({counterpartyCommands(), journalCommands(), stretch,
                                             commandButton(desk, "Выход", "close", [this] { dismiss(); })})});
    body->setStretch(0, 1);
    setContent(column({searchBar(), body}));

    m_grid->setBlackListMark(prdspka.chs);
    m_grid->setDoubleClick(prdspka.namek, [this] {
        if (m_editingNames)
            viewCard(m_grid->currentRow().value());
    });
    if (m_state.kluu == JournalMode::History)
        listHistory(m_state.nomer != 0 ? historyOwner() : nullptr);
    else
        list(liveCounterparties(), CounterpartyOrder::ByName);
    showMode();
    // The row that the user sees is the counterparty worked on, however it became current: the journal comes
    // back to it, and every command acts on it. Until the first activation the journal has yet to find it.
    connect(m_grid, &BoundGrid::changed, this, [this] {
        if (const std::optional<Record> current = m_grid->current(); current && m_wasActive)
            m_state.nomrec = current->number();
    });
    // After the grid has found its row again among the restored records, and the settings are read again.
    connect(m_grid, &BoundGrid::restoredShown, this, &Journal::activated);
}

void Journal::activated()
{
    paintBox(*m_currentRowSwatch, toQColor(m_state.svt7));
    paintBox(*m_blackListSwatch, toQColor(m_state.svt1));
    // A card, a list or another journal may have worked on another counterparty; one that the list does
    // not hold leaves the current row where it is.
    m_wasActive = true;
    m_grid->goTo(m_state.nomrec);
    m_grid->refresh();
    m_grid->setFocus();
}

QLayout* Journal::searchBar()
{
    QLineEdit* search = searchBox(
        m_desk, [this](const QString& vvpos) { list(liveCounterpartiesContaining(vvpos), m_order); });

    auto* kinds = new QComboBox;
    for (const Row& kind : m_database.read(prdspvl))
        kinds->addItem(kind[prdspvl.n].trimmed() + "   " + kind[prdspvl.nam], kind[prdspvl.n]);
    connect(kinds, &QComboBox::activated, this, [this, kinds] {
        m_desk.run([&] {
            list(liveCounterpartiesOfKind(kinds->currentData().toString()), CounterpartyOrder::ByName);
        });
    });

    QPushButton* all = commandButton(m_desk, "Все записи", {},
                                     [this] { list(liveCounterparties(), CounterpartyOrder::ByName); });
    return row({label("Поиск", search), search, label("Статус", kinds), kinds, all});
}

QLayout* Journal::legend()
{
    return row(
        {m_currentRowSwatch, hint(currentRowLegend), m_blackListSwatch, hint(blackListLegend), stretch});
}

QWidget* Journal::counterpartyCommands()
{
    QPushButton* view = rowButton("Карточка Контрагента", "loginp_s", &Journal::viewCard);
    QPushButton* contracts = rowButton("Договоры Контрагента", "library", &Journal::openContracts);
    m_history = commandButton(m_desk, {}, "view", [this] { switchHistory(); });
    LayoutItems commands{view, m_history, contracts};
    if (m_variant.isEditable()) {
        commands = {commandButton(m_desk, "Добавить КА", "new", [this] { add(); }),
                    view,
                    rowButton("Изменить карточку КА", "login_s", &Journal::editCard),
                    m_history,
                    contracts,
                    commandButton(m_desk, "В Черный Список", "wizard", [this] { blackList(); }),
                    commandButton(m_desk, "Удалить КА", "_cancel",
                                  [this] { m_grid->deleteCurrent("Удаление", BoundGrid::AfterNo::Stay); })};
    }
    return group("Работа с Контрагентом", column(commands));
}

QWidget* Journal::journalCommands()
{
    if (m_variant.isEditable()) {
        m_nameEditing = commandButton(m_desk, {}, {}, [this] { switchNameEditing(); });
        showSwitch(*m_nameEditing, "Редактировать", false);
    }
    return group("Работа с Журналом", column({m_nameEditing, printControl()}));
}

QWidget* Journal::printControl()
{
    auto* control = new PrintControl(m_desk, "Печать Журнала", "wzprint", [this](const Progress& progress) {
        // A copy: the window lives on while the report is made, and the grid may list anew.
        const std::vector<RecNo> shown = m_grid->records();
        return jourka(m_database, shown, m_state.kluu, progress);
    });
    control->offerDocument(
        *this,
        [this](Office office, const Progress& progress) {
            if (office == Office::Microsoft)
                m_grid->setFocus();
            return journalDocument(m_database, office, progress);
        },
        m_variant.isSmall() ? PrintControl::Wording::Short : PrintControl::Wording::Full);
    control->stack();
    return control;
}

void Journal::list(const Query& counterparties, CounterpartyOrder order)
{
    m_grid->list(inOrder(counterparties, order));
    m_order = order;
}

std::shared_ptr<Owner> Journal::historyOwner()
{
    // The record that the user worked on, or else the live one that the history was entered from, if either
    // is still there and of the counterparty whose history it was.
    for (const RecNo record : {m_state.nomrec, m_state.nommm}) {
        if (record == 0)
            continue;
        try {
            if (std::shared_ptr<Owner> owner = Owner::of(m_database, record);
                owner->number() == m_state.nomer)
                return owner;
        } catch (const RecordGone&) {
        } catch (const OwnerGone&) {
        }
    }
    return nullptr;
}

void Journal::listHistory(const std::shared_ptr<Owner>& owner)
{
    m_order = CounterpartyOrder::ByNumberAndDate;
    if (owner) {
        // By its live record, for the number may have passed to another since.
        m_grid->listItems(owner, [owner] { return owner->narrowed(snapshotsOf(owner->number())); });
    } else {
        // ernew: with no counterparty to narrow them to, the snapshots of all are listed. One that is gone
        // has none.
        m_grid->list(m_state.nomer != 0 ? snapshotsOf(0) : allSnapshots());
    }
}

void Journal::showMode()
{
    const bool history = m_state.kluu == JournalMode::History;
    const char* const enter = m_variant.isEditable() ? "История" : "История Контрагента";
    showSwitch(*m_history, history ? "Журнал КА" : enter, history);
}

QPushButton* Journal::rowButton(const QString& caption, const QString& pictureName,
                                void (Journal::*command)(const Row&))
{
    return commandButton(m_desk, caption, pictureName, [this, command] {
        if (const std::optional<Row> row = m_grid->currentRow())
            (this->*command)(*row);
        else
            askForRecord(*this);
    });
}

void Journal::add()
{
    const std::optional<Record> before = m_grid->current();
    const Record added = appendCounterparty(m_database, m_state);
    m_state.nomrec = added.number();
    // While it is being named, the new record stands among all the live ones, whatever was searched.
    list(liveCounterparties(), m_order);
    m_grid->goTo(added.number());

    const std::optional<Row> confirmed = askNameAndKind(m_desk, added);
    if (confirmed)
        openCard(*confirmed, Mode::Edit);
    else
        added.remove();
    // Still here after a refusal, and after a kind that has no card.
    if (isVisible()) {
        list(liveCounterparties(), m_order);
        m_grid->goTo(confirmed ? added.number() : before ? before->number() : 0);
    }
}

void Journal::viewCard(const Row& row)
{
    openCard(row, Mode::ReadOnly);
}

void Journal::editCard(const Row& row)
{
    if (row[prdspka.his])
        showStatus(*this, "Историю не изменить!!! - Всемирная История - БАНК ИМПЕРИАЛ",
                   std::chrono::seconds(3), {{60, m_variant.isSmall() ? 16 : 60}});
    else
        openCard(row, Mode::Edit);
}

void Journal::openCard(const Row& row, Mode mode)
{
    if (mode == Mode::Edit && !row[prdspka.zap])
        m_database.record(prdspka, row.number()).write({{prdspka.zap, true}});
    m_state.nomrec = row.number();
    if (const std::optional<Kind> kind = kindOf(row[prdspka.nsdel]))
        m_desk.handOver({cardOf(*kind), mode});
}

void Journal::openContracts(const Row& row)
{
    m_state.norga = row[prdspka.namek].trimmed();
    m_state.bal = row.number();
    m_state.nomrec = row.number();
    m_desk.handOver({ScreenId::Contracts, m_variant.mode});
}

void Journal::blackList()
{
    const std::optional<Row> row = m_grid->currentRow();
    if (!row) {
        askForRecord(*this, {16, m_variant.isSmall() ? 40 : 60});
        return;
    }
    m_state.nomrec = row->number();
    showBlackListDialog(m_desk, Owner::of(m_database, row->number())->item(prdspka, row->number()));
}

void Journal::switchHistory()
{
    if (m_state.kluu == JournalMode::History) {
        list(liveCounterparties(), CounterpartyOrder::ByName);
        m_grid->goTo(m_state.nommm);
        m_state.kluu = JournalMode::Live;
    } else if (const std::optional<Row> row = m_grid->currentRow()) {
        const std::shared_ptr<Owner> owner = Owner::of(m_database, row->number());
        m_state.nommm = row->number();
        m_state.nomer = (*row)[prdspka.nn];
        listHistory(owner);
        m_state.kluu = JournalMode::History;
    } else {
        askForRecord(*this);
    }
    showMode();
    m_grid->setFocus();
}

void Journal::switchNameEditing()
{
    m_editingNames = !m_editingNames;
    m_grid->setLocked(prdspka.namek, !m_editingNames);
    showSwitch(*m_nameEditing, m_editingNames ? "Сохранить" : "Редактировать", m_editingNames);
    // A renamed counterparty takes its new place in the order once the renaming is over.
    if (!m_editingNames)
        m_grid->reload();
    m_grid->setFocus();
}

} // namespace selvinor
