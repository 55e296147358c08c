#include "forms/binding.h"

#include "forms/field_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

namespace selvinor {
namespace {

void bringIntoView(QWidget& box)
{
    for (QWidget* parent = box.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->isMinimized() && !parent->isWindow())
            parent->showNormal();
        auto* pages = qobject_cast<QTabWidget*>(parent);
        for (int page = 0; pages && page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(&box))
                pages->setCurrentIndex(page);
        }
    }
    box.setFocus();
}

} // namespace

Binding::Binding(Desk& desk, Record record, const Field& field, QWidget& box)
    : m_desk(desk), m_record(record), m_field(field), m_box(box)
{
}

Binding::~Binding()
{
    std::erase(m_desk.m_unwritten, this);
}

bool Binding::isUnwritten() const
{
    return std::ranges::count(m_desk.m_unwritten, this) > 0;
}

void Binding::display(const Row& row)
{
    if (!isUnwritten())
        settle(fieldText(m_field.type, row.value(m_field)));
}

void Binding::reload()
{
    display(m_record.read({&m_field}));
}

void Binding::write()
{
    // The click that runs a command has just tried, by leaving the box. A lock is not waited for twice.
    if (const std::optional<Failure> failure = std::exchange(m_unreported, {}))
        throw explained(*failure);
    try {
        store();
    } catch (const Failure& failure) {
        throw explained(failure);
    }
}

void Binding::leave()
{
    // The user who opens a menu or turns to another window has not finished typing, and is not scolded.
    const bool lookingAway = !m_box.isActiveWindow() || QApplication::activePopupWidget();
    if (m_unreported || (lookingAway && m_failed))
        return;
    try {
        store();
    } catch (const Failure& failure) {
        if (lookingAway)
            return;
        m_unreported = failure;
        QTimer::singleShot(0, &m_box, [this] {
            if (m_unreported)
                m_desk.attempt([this] { write(); });
        });
    }
}

void Binding::revert()
{
    settle(m_storedText);
}

void Binding::noteEdit()
{
    // A multi-line box also reports a change of its margins as an edit.
    if (!isUnwritten() && typedText() != m_storedText)
        m_desk.m_unwritten.push_back(this);
}

bool Binding::revertsOn(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape || !m_failed)
        return false;
    revert();
    return true;
}

void Binding::store()
{
    if (!isUnwritten())
        return;
    if (typedText() == m_storedText) {
        revert();
        return;
    }
    m_failed = true;
    const QVariant value = fieldValue(m_field.type, typedText());
    m_record.write({{&m_field, value}});
    settle(fieldText(m_field.type, value));
    if (onWritten)
        onWritten();
}

Failure Binding::explained(const Failure& failure)
{
    bringIntoView(m_box);
    return Failure(failure.message() +
                   "\n\nНабранный текст остался в поле. Чтобы отказаться от него, нажмите в этом поле Esc.");
}

void Binding::settle(const QString& text)
{
    if (typedText() != text)
        showText(text);
    // As the box gives it back, which for line ends and no-break blanks is not as it was stored.
    m_storedText = typedText();
    m_failed = false;
    m_unreported.reset();
    std::erase(m_desk.m_unwritten, this);
}

} // namespace selvinor
