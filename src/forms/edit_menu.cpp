#include "forms/edit_menu.h"

#include "forms/look.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace selvinor {
namespace {

bool hasCopyableSelection(const QLineEdit& box)
{
    return box.hasSelectedText() && box.echoMode() == QLineEdit::Normal;
}

bool hasCopyableSelection(const QPlainTextEdit& box)
{
    return box.textCursor().hasSelection();
}

void clearSelection(QLineEdit& box)
{
    box.del();
}

void clearSelection(QPlainTextEdit& box)
{
    box.textCursor().removeSelectedText();
}

template <class Box>
void vspl(Box& box, QPoint position)
{
    auto* menu = new QMenu(&box);
    menu->setObjectName("vspl");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto addBar = [&](const char* caption, const char* pictureName, bool available, auto action) {
        menu->addAction(picture(pictureName), caption, &box, action)->setEnabled(available);
    };
    const bool writable = !box.isReadOnly();
    const bool selected = hasCopyableSelection(box);
    addBar("Вырезать\tCTRL+X", "cut", writable && selected, [&box] { box.cut(); });
    addBar("Копировать\tCTRL+C", "copy", selected, [&box] { box.copy(); });
    addBar("Вставить\tCTRL+V", "paste", writable && !QApplication::clipboard()->text().isEmpty(),
           [&box] { box.paste(); });
    addBar("Удалить\tDEL", "clear", writable && selected, [&box] { clearSelection(box); });
    menu->popup(box.mapToGlobal(position));
}

template <class Box>
void attach(Box& box)
{
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                     [&box](QPoint position) { vspl(box, position); });
}

} // namespace

void attachEditMenu(QLineEdit& box)
{
    attach(box);
}

void attachEditMenu(QPlainTextEdit& box)
{
    attach(box);
}

} // namespace selvinor
