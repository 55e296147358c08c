// Everything in which the cards of the three kinds of counterparty differ, as data.
#pragma once

#include "cards/print_form.h"
#include "office/document_slots.h"

namespace selvinor {

// A page has three columns of captions and boxes. Boxes fill them as words fill lines.
enum class Span { Third = 1, TwoThirds = 2, WholeRow = 3 };

struct Box {
    enum class EditMenu { Always, SmallScreensOnly, LargerScreensOnly };

    QString caption;
    const Field* field;
    Span span = Span::Third;
    int width = 0;                                    // in digits; 0 takes all the room there is
    void (*openBook)(Desk&, const Record&) = nullptr; // for a box that is filled from a book
    EditMenu editMenu = EditMenu::Always;
    QString shortCaption = {}; // on the smallest screens, if the caption is too long for them
};

struct Group {
    QString heading;
    std::vector<Box> boxes;
};

struct Page {
    QString title;
    std::vector<Group> groups;
};

struct RegisterButton {
    QString caption;
    ScreenId screen;
    QString picture = {}; // left out on the smallest screens
};

struct CardKind {
    QString title;
    std::vector<Page> pages;
    const Field* firstFocus;
    Fields copiedFields; // what a history snapshot takes from the live record
    std::vector<Slot> documentSlots;
    std::vector<RegisterButton> registers;
    PrintForm printForm;
    const TextField* ownerName; // the name handed to the registers and the employee list
    bool hasEmployees = false;
    bool hasBookLegend = false;
    bool plainOnSmallScreens = false; // the edit card's list buttons have no pictures there
    SizeFamily largestViewRegisters = SizeFamily::Large; // the view card opens no larger registers than these
};

inline constexpr auto requisitesTitle = "Общие Реквизиты Контрагента";

} // namespace selvinor
