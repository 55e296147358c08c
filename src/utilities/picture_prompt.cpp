/*
 * Shows a one-line input window and returns what was typed, with no trimming and no check for an
 * empty name.
 */
#include "utilities/picture_prompt.h"

#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"

namespace selvinor {
namespace {

class PicturePrompt : public Dialog
{
public:
    explicit PicturePrompt(Desk& desk)
        : Dialog(desk, "prddfvv", "Введите наименование фотоизображения", CloseBox::Absent)
    {
        m_oom->setAccessibleName("Наименование фотоизображения");
        setLayout(
            column({m_oom, row({stretch, commandButton(desk, "Далее", "rtscroll", [this] { accept(); })})}));
        setExtent(420, 0);
    }

    QString oom() const { return m_oom->text(); }

private:
    QLineEdit* m_oom = textBox();
};

} // namespace

// The text is read after the modal run has ended but while the prompt still exists, since its box
// goes with it.
QString prddfvv(Desk& desk)
{
    PicturePrompt prompt(desk);
    desk.showModal(prompt);
    return prompt.oom();
}

} // namespace selvinor
