// The program's style, fonts, pictures and colours.
#pragma once

#include "core/global_state.h"

#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;

namespace selvinor {

// Sets the style, palette, font and icon of the whole application, and puts Qt's own dialogs into Russian.
void applyLook(SizeFamily size);

QFont screenFont(SizeFamily size);
double layoutScale(SizeFamily size);

// By its name in resources/bitmaps; no name gives no picture.
QIcon picture(const QString& name);

QColor toQColor(Colour colour);
Colour toColour(const QColor& colour);

// Paints a box's background, enabled or not.
void paintBox(QWidget& box, const QColor& colour);

// A stored text as a tool tip, which would otherwise be read as markup.
QString plainToolTip(const QString& text);

} // namespace selvinor
