#include "app/user_list.h"

#include "app/settings.h"
#include "data/users.h"
#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"
#include "forms/status_window.h"

#include <QCheckBox>

namespace selvinor {
namespace {

void setPassword(Desk& desk, const Record& user)
{
    Dialog dialog(desk, "password", "Новый пароль");
    QLineEdit* password = passwordBox();
    QPushButton* confirm = commandButton(desk, "Сохранить", "_save", [&] {
        user.write({{login.password, storedPasswordForm(password->text())}});
        dialog.accept();
    });
    dialog.setLayout(column({
        label(QString("Пользователь: %1").arg(user[login.userid])),
        row({label("Пароль", password), password}),
        row({stretch, confirm, commandButton(desk, "Отмена", "_cancel", [&] { dialog.reject(); })}),
    }));
    confirm->setDefault(true);
    desk.showModal(dialog);
}

class UserList : public Dialog
{
public:
    explicit UserList(Desk& desk) : Dialog(desk, "chlog", "Ввод имени пользователя и пароля")
    {
        QPushButton* add = pictureButton(desk, "Добавить пользователя", "new",
                                         [this] { m_grid->showAdded(m_database.append(login)); });
        QPushButton* remove = pictureButton(desk, "Удалить пользователя", "_cancel", [this] {
            m_grid->deleteCurrent({}, BoundGrid::AfterNo::Stay, BoundGrid::AfterYes::Up);
        });
        QPushButton* password = commandButton(desk, "Задать пароль", "key", [this] {
            if (const auto user = m_grid->current())
                setPassword(m_desk, *user);
            else
                askForRecord(*this);
        });
        setLayout(column({m_grid, row({add, remove, password, stretch}),
                          row({loginSwitch(desk), stretch,
                               commandButton(desk, "Выход", "close", [this] { accept(); })})}));
        setExtent(380, 320);
        m_grid->list(login);

        if (!m_state.isRestricted())
            return;
        add->setEnabled(false);
        remove->setEnabled(false);
        m_grid->setLocked(login.userid, true);
        const std::optional<Row> self = findUser(m_database, m_state.usid);
        const RecNo own = self ? self->number() : 0;
        connect(m_grid, &BoundGrid::changed, this, [this, password, own] {
            password->setEnabled(m_grid->current() && m_grid->current()->number() == own);
        });
        m_grid->goTo(own);
        m_grid->refresh();
    }

private:
    BoundGrid* m_grid = new BoundGrid(m_desk, login, {{"Имя", &login.userid}});
};

} // namespace

void showUserList(Desk& desk)
{
    UserList list(desk);
    desk.showModal(list);
}

} // namespace selvinor
