#include "backup/folder_dialog.h"

#include "forms/bound_boxes.h"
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
          m_put(errand.remembered->put), m_box(new BoundBox(desk, m_record, m_put))
    {
        m_box->setAccessibleName("Папка");
        m_box->reload();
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

private:
    void pick()
    {
        m_record.write({{m_put, SH_GetFolder().BrowseFolders(this)}});
        m_box->reload();
    }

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
    BoundBox* m_box;
};

} // namespace

std::optional<QString> askForFolder(Desk& desk, const Errand& errand)
{
    FolderDialog dialog(desk, errand);
    return desk.showModal(dialog) ? std::optional(dialog.folder()) : std::nullopt;
}

} // namespace selvinor
