// The attached files in kdoks: their names, and putting them there and taking them away.
#pragma once

#include "core/progress.h"
#include "data/database.h"

namespace selvinor {

// A place for one attached file.
struct Attachment {
    Record record;
    const TextField& nameField;
    QString stem; // the attachment name without its point and extension
};

QString slotStem(qint64 owner, int slot);
QString registerStem(qint64 owner, QChar letter, qint64 item);
QString contractStem(qint64 owner, qint64 item);

// The last three characters of the file's name, or the last four if only they follow a point.
QString attachmentExtension(const QString& path);

class AttachmentStore
{
public:
    explicit AttachmentStore(const QString& dataFolder);

    // Nothing for a name that is empty or leads out of the folder, as a typed one may.
    std::optional<QString> pathOf(const QString& name) const;

    // Copies the file in and names it in the record. After a failure, a refused wait for another workstation
    // among them, the field and the old file are as before.
    void attach(const Attachment& attachment, const QString& source,
                const Progress& progress = noProgress) const;

    void clear(const Attachment& attachment) const;

private:
    QString m_folder;
};

} // namespace selvinor
