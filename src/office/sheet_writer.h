// Writes a titled table of texts as an XLSX file, in the layout for Calc or for Excel, a row at a time.
#pragma once

#include "core/global_state.h"
#include "core/progress.h"

#include <QStringList>

#include <future>
#include <memory>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace selvinor {

struct SheetLayout;

// So many characters, counted in UTF-16 as MS Excel counts them, a cell holds at most.
inline constexpr qsizetype cellCapacity = 32'767;

struct SheetHead {
    QString name;
    QString title;
    QStringList headers;
    int blockWidth = 0; // the empty cells right of the table, up to this column, take its font and alignment
    bool printerSetUp = true; // without one the pages keep the default orientation
};

// Every value becomes a text cell, whatever it looks like, cut to what a cell holds. Memory does not grow
// with the rows: they are written in batches on another thread, while the caller fetches the next ones.
class SheetWriter
{
public:
    SheetWriter(const QString& path, Office office, const SheetHead& head);

    // One text for each header. Gives the places, among them, of the texts that were cut.
    std::vector<int> addRow(const QStringList& texts);

    // Only this makes the file; after a failure there is none.
    void finish(const Progress& progress = noProgress);

private:
    // The texts of whole rows in one piece of memory: handing over each by itself costs more than a second
    // thread saves.
    struct Batch {
        std::string utf8;
        std::vector<size_t> starts;  // of each cell
        std::vector<double> heights; // of each row, in points
    };

    std::vector<int> addToBatch(const QStringList& texts, double fontSize, double widening);
    void handOverBatch();
    void writeTitle(const QString& title);
    void writeRows(const Batch& batch, lxw_format* format);
    void makeRoom(quint32 row, double height);
    void setColumnWidths();
    void checkScratchFile() const;
    void check(int error) const;

    const QString m_path;
    const SheetLayout& m_layout;
    const int m_blockWidth;
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> m_book;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_cellFormat = nullptr;
    lxw_format* m_blockFormat = nullptr;
    quint32 m_nextRow;
    std::vector<double> m_textWidths; // of each column's widest text
    Batch m_batch;
    std::future<void> m_writing; // last, so that its thread ends before anything that it uses
};

} // namespace selvinor
