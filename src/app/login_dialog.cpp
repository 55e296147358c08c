#include "app/login_dialog.h"

#include "data/users.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"
#include "forms/status_window.h"

#include <QFormLayout>
#include <QKeyEvent>

namespace selvinor {
namespace {

// Some letters of these texts are Latin, as they have always been.
class LoginDialog : public Dialog
{
public:
    explicit LoginDialog(Desk& desk)
        : Dialog(desk, "login", "Контроль доступа пользователей", CloseBox::Absent)
    {
        auto* boxes = new QFormLayout;
        boxes->addRow(label("имя пользователя", m_name), m_name);
        boxes->addRow(label("паpоль", m_password), m_password);
        setLayout(column({label("Bведите имя пользователя и паpоль"), boxes, row({stretch, m_ok, m_leave})}));
        setExtent(340, 0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            m_leave->click();
        else if (isEnter(*event) && focusWidget() == m_password)
            m_ok->click();
        else
            Dialog::keyPressEvent(event);
    }

private:
    void check()
    {
        if (signIn(m_database, m_state, m_name->text(), m_password->text())) {
            accept();
            return;
        }
        showStatus(*this, "паpоль не веpен.", std::chrono::milliseconds(1500));
        m_name->clear();
        m_password->clear();
        m_name->setFocus();
    }

    QLineEdit* m_name = textBox();
    QLineEdit* m_password = passwordBox();
    QPushButton* m_ok = commandButton(m_desk, "OK", "_save", [this] { check(); });
    QPushButton* m_leave = commandButton(m_desk, "Bыxод", "_cancel", [this] { done(Rejected); });
};

} // namespace

bool runLogin(Desk& desk)
{
    LoginDialog dialog(desk);
    return desk.showModal(dialog);
}

} // namespace selvinor
