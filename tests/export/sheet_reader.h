// A workbook as a reader that is not ours sees it. read_sheet.py says what the object holds.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace selvinor {

inline QJsonObject readSheet(const QString& path)
{
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(SHEET_READER, {path});
    reader.waitForFinished(-1);
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The cells of a row are joined by bars.
inline QStringList rowsOf(const QJsonObject& sheet)
{
    return sheet["rows"].toVariant().toStringList();
}

} // namespace selvinor
