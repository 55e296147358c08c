// Layouts written the way they look: column({caption, row({stretch, button})}).
#pragma once

#include <QBoxLayout>
#include <QGroupBox>

#include <variant>

namespace selvinor {

struct Stretch {
};
inline constexpr Stretch stretch;

// A null widget or layout is left out, which suits a control that only some variants have.
using LayoutItem = std::variant<QWidget*, QLayout*, Stretch>;
using LayoutItems = std::vector<LayoutItem>;

QBoxLayout* row(const LayoutItems& items);
QBoxLayout* column(const LayoutItems& items);
QGroupBox* group(const QString& heading, QLayout* content);

// A widget that holds the layout and adds no margin of its own.
QWidget* panel(QLayout* content);

} // namespace selvinor
