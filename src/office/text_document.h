// What a word-processor output says, as a plain value.
#pragma once

#include <QStringList>

namespace selvinor {

// The heading, an empty paragraph, and a paragraph for each line.
struct TextDocument {
    QString heading;
    QStringList lines;
    bool endsWithBreak = true;          // an empty paragraph follows the last line
    QString writerFile = "dokkont.doc"; // the name under which Writer's output lies in the template folder
    // What the document is and whose, for the name of a file that the user keeps; the heading if empty.
    QString title;
};

} // namespace selvinor
