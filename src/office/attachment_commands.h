// What the user does with an attachment, the same on a card's slot, a register item and a contract.
#pragma once

#include "forms/desk.h"
#include "office/attachment_store.h"

class QRadioButton;

namespace selvinor {

// The open-file dialog offers these extensions first, then all files.
void attachFromFile(Desk& desk, const Attachment& attachment, const QStringList& extensions);

void attachFromScanner(Desk& desk, const Attachment& attachment);

// An empty name opens a plain file-manager window.
void viewAttachment(Desk& desk, const QString& name);

// Asks first, also where there is nothing to clear.
void clearAttachment(Desk& desk, const std::optional<Attachment>& attachment);

// "Файл" or "Сканер", with the hint on the resolution.
class SourceChoice : public QWidget
{
public:
    explicit SourceChoice(Desk& desk);

    void attach(const Attachment& attachment) const;

private:
    Desk& m_desk;
    QRadioButton* m_scanner;
};

} // namespace selvinor
