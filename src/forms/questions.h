// Message boxes, with Russian buttons and never with markup.
#pragma once

#include <QMessageBox>

namespace selvinor {

// The modal dialog in front or, with none, the window of `widget`.
QWidget* frontWindow(QWidget& widget);

enum class Answer { Yes, No };

// True for Yes. Without a title the box bears the program's name.
bool ask(QWidget& over, const QString& question, const QString& title = {}, Answer preset = Answer::No);

void tell(QWidget& over, const QString& text, const QString& title = {},
          QMessageBox::Icon icon = QMessageBox::NoIcon);

void showFailure(QWidget& over, const QString& message);

} // namespace selvinor
