/*
 * Shows the object of a general field in a modal window and opens it as a file on a double click.
 * The box's own double click leads to showStoredObject, which reads the object from the record.
 * The window extracts the content once, on construction, and both the preview and the file are
 * made from that copy.
 */
#include "office/stored_object_window.h"

#include "core/files.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/field_text.h"
#include "forms/layout.h"
#include "office/stored_object.h"
#include "office/temporary_documents.h"
#include "platform/shell.h"

namespace selvinor {
namespace {

class StoredObjectWindow : public Dialog
{
public:
    StoredObjectWindow(Desk& desk, const QByteArray& object)
        : Dialog(desk, "gen", "Поле Gen"), m_content(contentOf(object))
    {
        const QSize room(desk.scaled(520), desk.scaled(380));
        QLabel* view =
            label(object.isEmpty() ? "Поле пусто."
                                   : QString("Объект неизвестного вида, %1 байт.").arg(object.size()));
        view->setAlignment(Qt::AlignCenter);
        view->setMinimumSize(room / 2);
        view->setFrameShape(QFrame::StyledPanel);
        if (m_content) {
            view->setText(QString("%1, %2 байт.").arg(m_content->description).arg(m_content->bytes.size()));
            // Content that QImage cannot read, such as a Word document, keeps the text set above;
            // a pixmap takes its place.
            if (const QImage image = QImage::fromData(m_content->bytes); !image.isNull()) {
                // Holds only if neither side exceeds the room, so small pictures are not enlarged.
                // In a room of 520 by 380, a picture of 1040 by 380 shrinks to 520 by 190.
                const bool fits = image.size().boundedTo(room) == image.size();
                view->setPixmap(QPixmap::fromImage(
                    fits ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            }
        }
        setLayout(column({view, row({m_content ? hint("Двойной щелчок открывает файл") : nullptr, stretch,
                                     commandButton(desk, "Выход", "close", [this] { accept(); })})}));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        m_desk.run([this] {
            if (!m_content)
                return;
            const QString path = newTemporaryDocument(m_content->extension);
            // The file gets the extracted bytes, not the scaled preview, and has to be written
            // before it is opened.
            replaceFile(path, m_content->bytes);
            openFile(path);
        });
    }

private:
    std::optional<ObjectContent> m_content;
};

} // namespace

void showStoredObject(Desk& desk, const Record& record, const GeneralField& field)
{
    StoredObjectWindow window(desk, record.object(field));
    desk.showModal(window);
}

QLabel* storedObjectHint()
{
    return hint("* DblClk на поле  Gen, затем DblClk на открывшееся окно  -  просмотр файла");
}

// The record is held by value but the field by reference, so the field has to outlive the box.
StoredObjectBox::StoredObjectBox(Desk& desk, Record record, const GeneralField& field)
    : m_desk(desk), m_record(record), m_field(field)
{
    setObjectName(field.name);
    setAccessibleName("Поле Gen");
    setReadOnly(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    fitToCharacters(*this, 9);
}

void StoredObjectBox::display(const Row& row)
{
    setText(fieldText(FieldType::General, row.value(m_field)));
}

// The line edit's own handler is not called, so no word gets selected. The object is read from the
// record at each double click.
void StoredObjectBox::mouseDoubleClickEvent(QMouseEvent*)
{
    m_desk.run([this] { showStoredObject(m_desk, m_record, m_field); });
}

} // namespace selvinor
