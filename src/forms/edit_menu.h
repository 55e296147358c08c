// The edit shortcut menu, vspl: cut, copy, paste and clear at a right click.
#pragma once

class QLineEdit;
class QPlainTextEdit;
class QPoint;
class QWidget;

namespace selvinor {

// A box loses it again by setContextMenuPolicy(Qt::PreventContextMenu).
void attachEditMenu(QLineEdit& box);
void attachEditMenu(QPlainTextEdit& box);

// The menu of a cell that holds no text: none of its bars is available.
void showIdleEditMenu(QWidget& over, QPoint globalPosition);

} // namespace selvinor
