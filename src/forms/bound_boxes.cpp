/*
 * Ties Qt's edit widgets to Binding: typing reaches noteEdit(), losing the focus reaches leave(),
 * which tries to write, and Esc gives up a text whose writing failed. The check box has no such
 * stages and writes at the click itself.
 */
#include "forms/bound_boxes.h"

#include "forms/controls.h"
#include "forms/edit_menu.h"
#include "forms/field_text.h"

#include <QKeyEvent>
#include <QMimeData>

namespace selvinor {

BoundBox::BoundBox(Desk& desk, Record record, const Field& field) : Binding(desk, record, field, *this)
{
    setObjectName(field.name);
    setMaxLength(field.width);
    restrictTyping(*this, field.type);
    attachEditMenu(*this);
    connect(this, &QLineEdit::textEdited, this, [this] { noteEdit(); });
}

void BoundBox::setBook(Command openBook)
{
    m_openBook = std::move(openBook);
    setToolTip("Щелкните или нажмите F4, чтобы выбрать из справочника");
}

// With a width of 10, a stored text of 14 characters raises the limit to 14, and a later one of 6
// brings it back to 10.
void BoundBox::showText(const QString& text)
{
    // The width limits typing only: a longer stored value is shown, and written back, whole.
    setMaxLength(std::max(field().width, static_cast<int>(text.size())));
    showInBox(*this, text);
}

void BoundBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a menu, such as the box's own, is not leaving: the typing goes on afterwards.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    leave();
    if (event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

void BoundBox::keyPressEvent(QKeyEvent* event)
{
    if (m_openBook && event->key() == Qt::Key_F4 && !event->modifiers())
        desk().run(m_openBook);
    else if (!revertsOn(*event))
        QLineEdit::keyPressEvent(event);
}

void BoundBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_openBook && event->button() == Qt::LeftButton)
        desk().run(m_openBook);
}

BoundText::BoundText(Desk& desk, Record record, const Field& field)
    : Binding(desk, record, field, *this), m_longest(field.width)
{
    setObjectName(field.name);
    setTabChangesFocus(true);
    attachEditMenu(*this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        noteEdit();
        limitTyping();
    });
}

void BoundText::showText(const QString& text)
{
    // Raised before setPlainText(), which emits textChanged and so runs limitTyping(): 70 stored
    // characters in a field of 50 would otherwise count as an excess of 20.
    m_longest = std::max(m_longest, text.size());
    setPlainText(text);
}

void BoundText::limitTyping()
{
    // With 50 allowed, pasting 8 characters into a text of 47 gives 55, so the 5 to the left of
    // the cursor go, which are the end of the paste.
    const qsizetype excess = toPlainText().size() - m_longest;
    if (field().type == FieldType::Memo || excess <= 0)
        return;
    QTextCursor justTyped = textCursor();
    justTyped.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(excess));
    justTyped.removeSelectedText();
}

void BoundText::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        leave();
}

void BoundText::keyPressEvent(QKeyEvent* event)
{
    if (!revertsOn(*event))
        QPlainTextEdit::keyPressEvent(event);
}

void BoundText::insertFromMimeData(const QMimeData* source)
{
    if (!isReadOnly())
        insertPlainText(field().type == FieldType::Memo ? source->text() : onOneLine(source->text()));
}

BoundCheck::BoundCheck(Desk& desk, const QString& caption, Record record, const LogicalField& field)
    : QCheckBox(caption)
{
    setObjectName(field.name);
    setChecked(record[field]);
    connect(this, &QCheckBox::clicked, this, [this, &desk, record, &field](bool ticked) {
        // setChecked() does not emit clicked, so taking the tick back starts no second write.
        if (desk.run([&] { record.write({{field, ticked}}); }))
            emit written(ticked);
        else
            setChecked(!ticked);
    });
}

} // namespace selvinor
