// The small controls that are bound to no field: buttons, captions, hints and boxes that only show.
#pragma once

#include "forms/desk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace selvinor {

// Its command runs through Desk::run(). An empty picture name gives no picture.
QPushButton* commandButton(Desk& desk, const QString& caption, const QString& pictureName, Command command);

// A button without a caption; `purpose` is its tool tip and accessible name.
QPushButton* pictureButton(Desk& desk, const QString& purpose, const QString& pictureName, Command command);

// Plain text. As the caption of a box it also gives the box its accessible name.
QLabel* label(const QString& text, QWidget* box = nullptr);

// A remark in a quieter colour.
QLabel* hint(const QString& text);

// A box for typing, with the edit shortcut menu.
QLineEdit* textBox();

// Lists what its text finds as it is typed, through Desk::run(). A list that could not be read says that it
// does not show what the box holds.
QLineEdit* searchBox(Desk& desk, std::function<void(const QString& text)> find);

// Shows an asterisk for each character typed.
QLineEdit* passwordBox();

// A disabled box that shows a text.
QLineEdit* displayBox(const QString& text = {});

// Shows the text from its start, and whole in the tool tip of a box that cannot be scrolled.
void showInBox(QLineEdit& box, const QString& text);

// The small disabled box of a colour legend.
QLineEdit* swatch(const QString& meaning);

// Makes the box as wide as so many digits.
void fitToCharacters(QWidget& box, int characters);

bool isEnter(const QKeyEvent& event);

} // namespace selvinor
