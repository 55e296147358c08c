// Finding the picture or document inside the wrapper of a legacy general field.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace selvinor {

struct ObjectContent {
    QString description; // for the user
    QString extension;
    QByteArray bytes;
};

// The first thing that a known signature announces.
std::optional<ObjectContent> contentOf(const QByteArray& object);

} // namespace selvinor
