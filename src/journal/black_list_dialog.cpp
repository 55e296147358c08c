/*
 * Binds a box to the reason in the dialog's own Record and lets two buttons set or clear the
 * black-list flag there. Both handlers test the flag before mark() writes, so a state already in
 * force brings only a message. say() holds the handler up until that message goes.
 */
#include "journal/black_list_dialog.h"

#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"
#include "forms/status_window.h"

namespace selvinor {
namespace {

class BlackListDialog : public Dialog
{
public:
    BlackListDialog(Desk& desk, const Record& counterparty)
        : Dialog(desk, "vvchs", "Внесение в черный список Кантрагентов"), m_record(counterparty)
    {
        setLayout(column({
            label("Причина внесения в черный список", m_reason),
            m_reason,
            row({stretch, commandButton(desk, "В Черный Список", "wizard", [this] { putOn(); }),
                 commandButton(desk, "Из Черного Списка", "_save", [this] { takeOff(); })}),
        }));
        setExtent(480, 0);
        m_reason->reload();
    }

private:
    void putOn()
    {
        if (m_reason->text().trimmed().isEmpty()) {
            say("Заполните причину внесения в черный список!");
            m_reason->setFocus();
        } else if (m_record[prdspka.chs]) {
            say("Контрагент уже в черном списке!");
        } else {
            mark(true);
            accept();
        }
    }

    // Closes the dialog in either case, whereas putOn() leaves it open after a message, so that
    // the reason can still be filled in.
    void takeOff()
    {
        if (m_record[prdspka.chs])
            mark(false);
        else
            say("Контрагент не в черном списке!");
        accept();
    }

    // Taking off writes the date too, so datchs is not the date of listing alone.
    void mark(bool listed)
    {
        m_record.write({{prdspka.chs, listed}, {prdspka.datchs, QDate::currentDate()}});
    }
    void say(const QString& text) { showStatus(*this, text, std::chrono::seconds(3), {{25, 25}}); }

    // Has to be declared before m_reason, whose initialiser uses it.
    Record m_record;
    BoundBox* m_reason = new BoundBox(m_desk, m_record, prdspka.oschs);
};

} // namespace

void showBlackListDialog(Desk& desk, const Record& counterparty)
{
    BlackListDialog dialog(desk, counterparty);
    desk.showModal(dialog);
}

} // namespace selvinor
