#include "backup/folder_dialog.h"

#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"
#include "platform/folder_picker.h"

namespace selvinor {
namespace {

class FolderDialog : public Dialog
{
public:
    FolderDialog(Desk& desk, const Errand& errand)
        : Dialog(desk, errand.dialogName, "Сообщение"), m_record(m_database.first(*errand.remembered)),
          m_put(errand.remembered->put), m_remembered(m_record[m_put]), m_box(textBox())
    {
        // Not a bound box, which would write the folder as soon as it is left: a backup writes nothing into
        // the file before its copy has shown the file whole.
        m_box->setObjectName(m_put.name);
        m_box->setMaxLength(std::max(m_put.width, static_cast<int>(m_remembered.size())));
        m_box->setText(m_remembered);
        m_box->setAccessibleName("Папка");
        QPushButton* browse = pictureButton(desk, "Выбрать папку", "wzclose", [this] { pick(); });
        QPushButton* next = commandButton(desk, "Далее", "rtscroll", [this] { confirm(); });

        QBoxLayout* entry = column(
            {errand.boxCaption.isEmpty() ? nullptr : label(errand.boxCaption, m_box), row({m_box, browse}),
             errand.linesBelow.isEmpty() ? nullptr : hint(errand.linesBelow.join('\n'))});
        entry->setSpacing(desk.scaled(4));
        QLabel* warning = nullptr;
        if (!errand.warning.isEmpty()) {
            warning = label(errand.warning);
            warning->setStyleSheet("color: #B00020; font-weight: bold");
        }
        setLayout(column({label(errand.linesAbove.join('\n')), entry, warning, row({stretch, next})}));
        layout()->setSpacing(desk.scaled(12));
        setExtent(460, 0);
    }

    FolderChoice choice() const { return {m_box->text(), folder()}; }

    void done(int result) override
    {
        // Closed without "Далее": there is nothing to wait for. A folder that cannot be remembered is told
        // of, and the dialog closes all the same.
        if (result == Rejected && m_box->text() != m_remembered)
            m_desk.run([this] { m_record.write({{m_put, m_box->text()}}); });
        Dialog::done(result);
    }

private:
    QString folder() const
    {
        QString text = QDir::fromNativeSeparators(m_box->text().trimmed());
        // Out of habit a path may end in a backslash also where that is no separator.
        if (text.endsWith('\\'))
            text.back() = '/';
        // On Windows a bare "D:" would be whichever folder of that drive the program was last in.
        if (text.endsWith(':'))
            text += '/';
        return QDir(text).absolutePath();
    }

    void pick() { m_box->setText(SH_GetFolder().BrowseFolders(this)); }

    void confirm()
    {
        if (m_box->text().trimmed().isEmpty()) {
            m_box->setFocus();
            throw Failure("Папка не указана. Введите путь к ней или выберите ее кнопкой рядом с полем.");
        }
        accept();
    }

    Record m_record;
    const TextField& m_put;
    const QString m_remembered;
    QLineEdit* m_box;
};

} // namespace

std::optional<FolderChoice> askForFolder(Desk& desk, const Errand& errand)
{
    FolderDialog dialog(desk, errand);
    return desk.showModal(dialog) ? std::optional(dialog.choice()) : std::nullopt;
}

} // namespace selvinor
