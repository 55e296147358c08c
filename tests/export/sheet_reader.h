// A workbook as a reader that is not ours sees it. read_sheet.py says what the object holds.
#pragma once

#include "core/failure.h"
#include "fixtures/linux_tool.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace selvinor {

inline QJsonObject readSheet(const QString& path)
{
    const QByteArray output = outputOfLinuxTool(SHEET_READER, {linuxPath(path)});
    const QJsonDocument sheet = QJsonDocument::fromJson(output);
    if (!sheet.isObject())
        throw Failure(QString::fromUtf8(output));
    return sheet.object();
}

// The cells of a row are joined by bars.
inline QStringList rowsOf(const QJsonObject& sheet)
{
    return sheet["rows"].toVariant().toStringList();
}

} // namespace selvinor
