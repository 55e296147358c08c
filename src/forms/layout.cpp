/*
 * Builds box layouts from lists of items, which nest; widgets in them get a parent only once the
 * outermost layout is set on a widget, as group and panel do with theirs.
 */
#include "forms/layout.h"

namespace selvinor {
namespace {

QBoxLayout* filled(QBoxLayout* layout, const LayoutItems& items)
{
    for (const LayoutItem& item : items) {
        // A null widget fails its own test and then the layout test too, so it adds nothing, not
        // even a gap.
        if (std::holds_alternative<Stretch>(item))
            layout->addStretch();
        else if (const auto* widget = std::get_if<QWidget*>(&item); widget && *widget)
            layout->addWidget(*widget);
        else if (const auto* inner = std::get_if<QLayout*>(&item); inner && *inner)
            layout->addLayout(*inner);
    }
    return layout;
}

} // namespace

QBoxLayout* row(const LayoutItems& items)
{
    return filled(new QHBoxLayout, items);
}

QBoxLayout* column(const LayoutItems& items)
{
    return filled(new QVBoxLayout, items);
}

QGroupBox* group(const QString& heading, QLayout* content)
{
    auto* box = new QGroupBox(heading);
    // Replaces whatever margins the caller gave the content, which must not be null.
    content->setContentsMargins(6, 5, 6, 5);
    box->setLayout(content);
    return box;
}

QWidget* panel(QLayout* content)
{
    auto* widget = new QWidget;
    content->setContentsMargins({});
    widget->setLayout(content);
    return widget;
}

} // namespace selvinor
