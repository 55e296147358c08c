/*
 * Lays out a line for each document slot, with its caption, the attached file's name, the legacy
 * object and the buttons. Inserting and clearing go through the attachment commands, after which
 * the record is read again and shown by display(). The constructor does not fill the name boxes,
 * so display() has to be called for them to show anything.
 */
#include "office/document_slots.h"

#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/status_window.h"
#include "office/attachment_commands.h"
#include "office/stored_object_window.h"

namespace selvinor {

DocumentSlots::DocumentSlots(Desk& desk, Record record, const std::vector<Slot>& places, Mode mode)
    : m_desk(desk), m_legacyHint(storedObjectHint())
{
    // Null outside edit mode, and this also decides below that a line gets no insert and no delete
    // button.
    SourceChoice* source = mode == Mode::Edit ? new SourceChoice(desk) : nullptr;
    QBoxLayout* lines = column({source});
    int number = 0;
    for (const Slot& slot : places) {
        const TextField& nameField = *slot.nameField;
        // The position is copied for each slot, starting from 1, and goes into the file name: the
        // second slot of counterparty 57 has the stem "file57a2". Reordering the places would
        // therefore change the names given to new files. The counterparty's number is read only
        // when a command runs.
        const auto attachment = [record, &nameField, position = ++number] {
            return Attachment{record, nameField, slotStem(record[prdspka.npor], position)};
        };
        // Uses `source` without a test, which holds because only a line with a source gets this
        // button.
        const auto insert = [=, this] {
            source->attach(attachment());
            display(record.read());
        };
        const auto view = [record, &nameField, &desk] {
            // Number 0 stands for no counterparty, so there is no file to look for.
            if (record[prdspka.npor] == 0)
                askForRecord(desk);
            else
                viewAttachment(desk, record[nameField]);
        };
        const auto clear = [=, this] {
            clearAttachment(m_desk, attachment());
            display(record.read());
        };

        const Boxes& boxes = m_boxes.emplace_back(
            Boxes{&nameField, displayBox(), new StoredObjectBox(desk, record, *slot.legacyField)});
        boxes.name->setObjectName(nameField.name);
        fitToCharacters(*boxes.name, 16);
        QLabel* caption = label(slot.caption, boxes.name);
        caption->setWordWrap(true);
        QBoxLayout* line = row({caption, boxes.name, boxes.legacy,
                                source ? commandButton(desk, "Вставить", {}, insert) : nullptr,
                                commandButton(desk, "Просмотр", {}, view),
                                source ? pictureButton(desk, "Удалить файл", "_cancel", clear) : nullptr});
        line->setStretch(0, 1);
        line->setSpacing(desk.scaled(4));
        lines->addLayout(line);
    }
    lines->addWidget(m_legacyHint);
    lines->setSpacing(desk.scaled(4));
    lines->setContentsMargins({});
    setLayout(lines);
}

void DocumentSlots::display(const Row& row)
{
    for (const Boxes& boxes : m_boxes) {
        showInBox(*boxes.name, row[*boxes.nameField]);
        boxes.legacy->display(row);
        // The setting is read at each display, so a change to it shows the next time a row is
        // displayed.
        boxes.legacy->setVisible(m_desk.state().pogena);
    }
    m_legacyHint->setVisible(m_desk.state().pogena);
}

} // namespace selvinor
