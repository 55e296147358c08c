// What the screens of one run share. The application owns it and the desk passes it on.
#pragma once

#include <QString>

namespace selvinor {

// A record's number in its table. It is never given twice; 0 stands for no record.
using RecNo = qint64;

// red + 256 × green + 256 × 256 × blue, as the settings record keeps a colour.
using Colour = qint64;

enum class Office { Microsoft, OpenOffice };
enum class JournalMode { Live, History };

// The layouts for screens under 768 pixels high, from 768 and from 1024.
enum class SizeFamily { Small, Medium, Large };

struct GlobalState {
    QString pth;          // the data folder, with a trailing separator
    QString usid;         // the signed-in user's name in upper case; empty while password login is off
    QString lev = "1";    // the user level; only its first character counts
    QString upravl = "1"; // the branch code written into new counterparties
    int v1 = 0;           // the screen's height in pixels, read once at start

    Office oof = Office::Microsoft; // which office programs take documents and spreadsheets
    bool pogena = false;            // the legacy general fields are shown
    Colour svt1 = 0;                // black-listed rows
    Colour svt7 = 0;                // the current row
    Colour ccc98 = 0;               // boxes that are filled from a book

    JournalMode kluu = JournalMode::Live; // what the journal lists; it outlives the journal
    RecNo nomrec = 0;                     // the record of prdspka being worked on
    qint64 nomer = 0;                     // the counterparty whose history is listed
    RecNo nommm = 0;                      // the live record on which history mode was entered

    RecNo bal = 0; // the record of prdspka whose counterparty is handed to a register or to the contract list
    QString norga; // and its name
    RecNo kid = 0; // the record of prdspka whose counterparty is handed to the employee list
    QString nk;    // and its name

    bool hasFullRights() const { return lev.startsWith('1'); }
    bool isRestricted() const { return lev.startsWith('2'); }

    SizeFamily sizeFamily() const
    {
        if (v1 >= 1024)
            return SizeFamily::Large;
        return v1 >= 768 ? SizeFamily::Medium : SizeFamily::Small;
    }
};

} // namespace selvinor
