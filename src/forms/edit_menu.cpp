/*
 * Builds a new cut, copy, paste and clear menu at each right click. The handler that
 * attachEditMenu() connects asks commandsOf() what the box allows at that moment, and vspl() turns
 * the answer into bars. The commands hold the box by reference, which works because the menu is a
 * child of the box and goes with it.
 */
#include "forms/edit_menu.h"

#include "forms/look.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace selvinor {
namespace {

// An empty command makes its bar unavailable.
struct EditCommands {
    std::function<void()> cut, copy, paste, clear;
};

void vspl(QWidget& over, QPoint globalPosition, const EditCommands& commands)
{
    auto* menu = new QMenu(&over);
    menu->setObjectName("vspl");
    // popup() returns at once, so the menu must delete itself; otherwise the box would collect one
    // for each right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto addBar = [&](const char* caption, const char* pictureName,
                            const std::function<void()>& command) {
        // An empty function is connected too, and calling it would throw; disabling the bar keeps
        // it from being triggered.
        menu->addAction(picture(pictureName), caption, &over, command)->setEnabled(command != nullptr);
    };
    addBar("Вырезать\tCTRL+X", "cut", commands.cut);
    addBar("Копировать\tCTRL+C", "copy", commands.copy);
    addBar("Вставить\tCTRL+V", "paste", commands.paste);
    addBar("Удалить\tDEL", "clear", commands.clear);
    menu->popup(globalPosition);
}

bool hasSelection(const QLineEdit& box)
{
    return box.hasSelectedText();
}

bool hasSelection(const QPlainTextEdit& box)
{
    return box.textCursor().hasSelection();
}

void clearSelection(QLineEdit& box)
{
    // Without a selection del() would remove the character after the cursor, so commandsOf()
    // offers this only when text is selected.
    box.del();
}

void clearSelection(QPlainTextEdit& box)
{
    // textCursor() returns a copy, but its edits still change the document.
    box.textCursor().removeSelectedText();
}

template <class Box>
EditCommands commandsOf(Box& box)
{
    const bool writable = !box.isReadOnly();
    const bool copyable = hasSelection(box) && !box.inputMethodHints().testFlag(Qt::ImhHiddenText);
    EditCommands commands;
    if (writable && copyable)
        commands.cut = [&box] { box.cut(); };
    if (copyable)
        commands.copy = [&box] { box.copy(); };
    if (writable && !QApplication::clipboard()->text().isEmpty())
        commands.paste = [&box] { box.paste(); };
    // Tests the selection rather than `copyable`: hidden text may be deleted though not copied.
    if (writable && hasSelection(box))
        commands.clear = [&box] { clearSelection(box); };
    return commands;
}

template <class Box>
void attach(Box& box)
{
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                     [&box](QPoint position) { vspl(box, box.mapToGlobal(position), commandsOf(box)); });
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

void showIdleEditMenu(QWidget& over, QPoint globalPosition)
{
    vspl(over, globalPosition, {});
}

} // namespace selvinor
