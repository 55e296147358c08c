// What ties a box to a field of a record: the typed text is written when the box is left or a command runs,
// and stays in the box for as long as it cannot be written.
#pragma once

#include "forms/desk.h"

namespace selvinor {

class Binding
{
public:
    Binding(Desk& desk, Record record, const Field& field, QWidget& box);
    virtual ~Binding();
    Q_DISABLE_COPY_MOVE(Binding)

    const Field& field() const { return m_field; }
    bool isUnwritten() const;

    // Shows the row's value, unless the box holds typing that is still to be written.
    void display(const Row& row);

    // Reads the record and shows its value.
    void reload();

    // Throws, with the focus back in the box, if the text cannot be written.
    void write();

    // The user has left the box: a failure is shown as soon as the event that took the focus is over.
    void leave();

    // Gives up the typing.
    void revert();

    std::function<void()> onWritten;

protected:
    virtual QString typedText() const = 0;
    virtual void showText(const QString& text) = 0;

    Desk& desk() const { return m_desk; }
    void noteEdit();

    // Esc gives up a text that could not be written. True if the key was used for that.
    bool revertsOn(const QKeyEvent& event);

private:
    void store();
    Failure explained(const Failure& failure);
    void settle(const QString& text);

    Desk& m_desk;
    Record m_record;
    const Field& m_field;
    QWidget& m_box;
    QString m_storedText;
    bool m_failed = false;
    std::optional<Failure> m_unreported;
};

} // namespace selvinor
