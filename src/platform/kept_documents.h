// Documents that an office program opens under their own names, and that are the user's from then on.
#pragma once

#include <QString>

namespace selvinor {

// A copy of the file in the "Selvinor" folder of the user's documents, named by the title and the minute,
// such as "Контрагенты - Юридические лица 2026-12-29 18-30.xlsx". It never takes the place of another file,
// and this program never removes it. Returns its path.
QString keptDocument(const QString& path, const QString& title);

} // namespace selvinor
