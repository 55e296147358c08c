// The edit shortcut menu, vspl: cut, copy, paste and clear at a right click.
#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace selvinor {

// A box loses it again by setContextMenuPolicy(Qt::PreventContextMenu).
void attachEditMenu(QLineEdit& box);
void attachEditMenu(QPlainTextEdit& box);

} // namespace selvinor
