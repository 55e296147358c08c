// The boxes that are bound to a field. A text box starts empty: give it a row, or reload() it.
#pragma once

#include "forms/binding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace selvinor {

// One line of text, a date, a number or a sum.
class BoundBox : public QLineEdit, public Binding
{
    Q_OBJECT

public:
    BoundBox(Desk& desk, Record record, const Field& field);

    // For a box that is filled from a book: a click, or F4, runs the command.
    void setBook(Command openBook);

protected:
    QString typedText() const override { return text(); }
    void showText(const QString& text) override;

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Command m_openBook;
};

// Text that wraps over several lines.
class BoundText : public QPlainTextEdit, public Binding
{
    Q_OBJECT

public:
    BoundText(Desk& desk, Record record, const Field& field);

protected:
    QString typedText() const override { return toPlainText(); }
    void showText(const QString& text) override;

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void limitTyping();

    qsizetype m_longest = 0;
};

// Written at every click; a tick that cannot be written is taken back.
class BoundCheck : public QCheckBox
{
    Q_OBJECT

public:
    BoundCheck(Desk& desk, const QString& caption, Record record, const LogicalField& field);

signals:
    void written(bool ticked);
};

} // namespace selvinor
