/*
 * Lets the user name a counterparty whose record already exists, and returns that record's row
 * once it is confirmed. The name and kind boxes are bound to the record, and the kind can also be
 * filled from a book. "Ввод" leads to check(), which turns back empty boxes, asks about a
 * duplicate, and only then writes the closing marks and accepts the dialog.
 */
#include "journal/new_counterparty_dialog.h"

#include "data/counterparties.h"
#include "forms/book.h"
#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/look.h"
#include "forms/status_window.h"

#include <QFormLayout>

namespace selvinor {
namespace {

BookDefinition bookOfKinds()
{
    // Each transfer pairs a field of the book with one of the counterparty, so that the code and
    // the text of a kind stay together.
    return {.name = "predspvl",
            .title = "Справочник Видов Лиц",
            .rows = prdspvl,
            .columns = {{"Код", &prdspvl.n, 5, Column::Locked}, {"Статус", &prdspvl.nam}},
            .transfers = {{&prdspvl.n, &prdspka.nsdel}, {&prdspvl.nam, &prdspka.sdel}},
            .keptByUser = false,
            .extent = {340, 190}};
}

bool goOnDespiteDuplicate(Desk& desk)
{
    Dialog warning(desk, "vopr", "Предупреждение");
    QPushButton* cancel = commandButton(desk, "Отмена", "_cancel", [&] { warning.reject(); });
    QLabel* text = label("Вводимый контрагент\nуже есть в базе");
    text->setAlignment(Qt::AlignCenter);
    text->setMargin(desk.scaled(8));
    text->setMinimumWidth(desk.scaled(260)); // room for the title
    warning.setLayout(
        column({text, row({commandButton(desk, "Продолжить", "_save", [&] { warning.accept(); }), cancel})}));
    // The focus starts on "Отмена", so a hasty key press does not let the duplicate through.
    cancel->setFocus();
    return desk.showModal(warning);
}

class NewCounterpartyDialog : public Dialog
{
public:
    NewCounterpartyDialog(Desk& desk, const Record& added)
        : Dialog(desk, "vvspka", "Введите Наименование и статус"), m_record(added)
    {
        const char* const legend = " -  Поля с заполнением из справочников";
        const QColor fromBook(255, 249, 214);
        QLineEdit* sample = swatch(legend);
        paintBox(*sample, fromBook);
        paintBox(*m_kind, fromBook);
        // The book works on the record and not on the box, so the box has to be reloaded after it
        // closes.
        m_kind->setBook([this] {
            Book kinds(m_desk, bookOfKinds(), m_record);
            m_desk.showModal(kinds);
            m_kind->reload();
        });
        m_kind->reload();

        auto* boxes = new QFormLayout;
        boxes->addRow(label("Наименование Контрагента", m_name), m_name);
        boxes->addRow(label("Статус контрагента", m_kind), m_kind);
        QPushButton* enter = commandButton(desk, "Ввод", "_save", [this] { check(); });
        setLayout(column({boxes, row({sample, hint(legend), stretch, enter})}));
        enter->setDefault(true);
        setExtent(520, 0);
    }

    const std::optional<Row>& confirmed() const { return m_confirmed; }

private:
    void check()
    {
        // The mark keeps the new record from being found as its own duplicate.
        m_record.write({{prdspka.kl, true}});
        // Blanks alone count as empty. If both boxes are empty, the name is tested first and gets
        // the focus.
        if (m_name->text().trimmed().isEmpty() || m_kind->text().trimmed().isEmpty()) {
            showStatus(*this, "Заполните реквизиты Контрагента", std::chrono::seconds(3), {{16, 40}});
            (m_name->text().trimmed().isEmpty() ? m_name : m_kind)->setFocus();
            return;
        }
        // The question comes up only when a duplicate is found. A refusal leaves this dialog open
        // with what was typed, and the next "Ввод" runs every test again.
        if (hasDuplicate(m_database, m_name->text(), m_kind->text()) && !goOnDespiteDuplicate(m_desk))
            return;
        // The card opens on what is stored here; once this write is through, the dialog's work is done.
        Row confirmed = m_record.read();
        // The row was read while the first mark was still set. The same list therefore goes to the
        // record and then into the row, which makes them agree without a second read that could
        // fail after the write.
        const FieldValues marks{{prdspka.kl, false}, {prdspka.zap, true}};
        m_record.write(marks);
        for (const FieldValue& mark : marks)
            confirmed.setValue(*mark.field, mark.value);
        m_confirmed = std::move(confirmed);
        accept();
    }

    // Must stay above the two boxes: members are initialised in the order of their declaration,
    // and both boxes take this record.
    Record m_record;
    BoundBox* m_name = new BoundBox(m_desk, m_record, prdspka.namek);
    BoundBox* m_kind = new BoundBox(m_desk, m_record, prdspka.sdel);
    // Set only just before accept(), so it is empty for a dialog that was closed in another way.
    std::optional<Row> m_confirmed;
};

} // namespace

std::optional<Row> askNameAndKind(Desk& desk, const Record& added)
{
    std::optional<Row> confirmed;
    // The result lives outside the attempt, so a failure before the assignment leaves it empty,
    // just as a cancelled dialog does.
    desk.attempt([&] {
        NewCounterpartyDialog dialog(desk, added);
        if (desk.showModal(dialog))
            confirmed = dialog.confirmed();
    });
    return confirmed;
}

} // namespace selvinor
