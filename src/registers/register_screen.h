// One register of the counterparty in bal: numbered items, each with a name and at most one attached file.
#pragma once

#include "data/owner.h"
#include "forms/screen.h"
#include "registers/register_kinds.h"

class QLabel;
class QLineEdit;

namespace selvinor {

class DocumentGrid;
class SourceChoice;

class RegisterScreen : public Screen
{
public:
    RegisterScreen(Desk& desk, Variant variant, ScreenId kind);

    void activated() override;

private:
    QLayout* attachmentCommands(bool editable);
    QLayout* itemCommands(bool editable);

    void showAttachmentName();

    const RegisterKind& m_kind;
    const RegisterTable& m_table;
    std::shared_ptr<Owner> m_owner;
    DocumentGrid* m_grid;
    QLabel* m_legacyHint;
    QLineEdit* m_attachmentName;
    SourceChoice* m_source = nullptr;
};

} // namespace selvinor
