#include "office/sheet_writer.h"

#include "core/failure.h"
#include "core/system_error.h"
#include "office/printable_text.h"
#include "office/sheet_layout.h"
#include "office/text_extent.h"
#include "platform/library_messages.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>

#include <xlsxwriter.h>

#include <cerrno>

namespace selvinor {
namespace {

constexpr size_t cellsInBatch = 30'000;
constexpr double boldWidening = 1.1;
constexpr double cellMargins = 1.5; // by which a column is wider than its widest text
constexpr double cellPadding = 0.5; // of a column's width, which its texts never take
constexpr double lineSpacing = 1.3;
constexpr double tallestRow = 409;

// The library writes through the C library's files, which keep their reason in errno; on Windows its packing
// writes through the system's own calls.
std::error_code fileError()
{
    return errno != 0 ? std::error_code(errno, std::generic_category()) : lastSystemError();
}

Failure sheetFailure(const QString& path, const QString& cause)
{
    return Failure(
        QString("Не удалось записать таблицу в файл %1: %2.").arg(QDir::toNativeSeparators(path), cause));
}

// The library closes a sheet's scratch file only when it writes the workbook.
void abandon(lxw_workbook* book)
{
    if (const lxw_worksheet* sheet = STAILQ_FIRST(book->worksheets))
        std::fclose(sheet->optimize_tmpfile);
    lxw_workbook_free(book);
}

// What the library prints of a failure, which ours tells in full.
bool isLibraryLine(QByteArrayView line)
{
    return line.startsWith("[ERROR]") || line.startsWith("[WARNING]");
}

// Readers take "_x000D_" for the escape of a character, and some "_xD_" as well. Escaping the underscore of
// each such run keeps the text as it was typed.
QByteArray escapedForSheet(const QString& text)
{
    if (!text.contains(u"_x"))
        return text.toUtf8();
    static const QRegularExpression escape("_(?=x[0-9A-Fa-f]{1,4}_)");
    return QString(text).replace(escape, "_x005F_").toUtf8();
}

qsizetype characterCount(const QByteArray& utf8)
{
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
}

// Cuts the text to what a cell holds, and gives it escaped. The library counts the characters of the escaped
// text, MS Excel the UTF-16 units of the text as shown; either may come to cellCapacity.
QByteArray fittedForSheet(QString& text)
{
    for (;;) {
        QByteArray utf8 = escapedForSheet(text);
        const qsizetype excess =
            utf8.size() > cellCapacity ? std::max(text.size(), characterCount(utf8)) - cellCapacity : 0;
        if (excess <= 0)
            return utf8;
        qsizetype kept = std::max(text.size() - excess, qsizetype(0));
        if (kept > 0 && text[kept].isLowSurrogate())
            --kept;
        text.truncate(kept);
    }
}

lxw_format* newFormat(lxw_workbook* book, const SheetLayout& layout, double size)
{
    lxw_format* format = workbook_add_format(book);
    if (layout.font)
        format_set_font_name(format, layout.font);
    format_set_font_size(format, size);
    return format;
}

lxw_format* blockFormat(lxw_workbook* book, const SheetLayout& layout, double size)
{
    lxw_format* format = newFormat(book, layout, size);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, layout.alignment == SheetLayout::Alignment::Top ? LXW_ALIGN_VERTICAL_TOP
                                                                             : LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(format);
    return format;
}

lxw_format* tableFormat(lxw_workbook* book, const SheetLayout& layout, double size)
{
    lxw_format* format = blockFormat(book, layout, size);
    format_set_border(format, layout.line == SheetLayout::Line::Hair ? LXW_BORDER_HAIR : LXW_BORDER_THIN);
    return format;
}

} // namespace

SheetWriter::SheetWriter(const QString& path, Office office, const SheetHead& head)
    : m_path(path), m_layout(office == Office::OpenOffice ? calcLayout : excelLayout),
      m_blockWidth(head.blockWidth), m_book(nullptr, abandon), m_nextRow(m_layout.headerRow),
      m_textWidths(head.headers.size())
{
    // The library takes the file's name in UTF-8 on every system, but the scratch folder's in the local code.
    QByteArray scratchFolder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = scratchFolder.data()};
    clearSystemError();
    m_book.reset(workbook_new_opt(path.toUtf8(), &options));
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book.get(), head.name.toUtf8());
    if (!m_sheet)
        check(LXW_ERROR_CREATING_TMPFILE);

    if (m_layout.font) {
        // The first format is that of all the cells that have none.
        lxw_format* plain = STAILQ_FIRST(m_book->formats);
        format_set_font_name(plain, m_layout.font);
        format_set_font_size(plain, m_layout.plainSize);
    }
    if (m_layout.landscape && head.printerSetUp)
        worksheet_set_landscape(m_sheet);
    writeTitle(head.title);

    m_blockFormat = blockFormat(m_book.get(), m_layout, m_layout.cellSize);
    m_cellFormat = tableFormat(m_book.get(), m_layout, m_layout.cellSize);
    if (m_layout.textNumberFormat)
        format_set_num_format(m_cellFormat, "@");
    lxw_format* headerFormat = tableFormat(m_book.get(), m_layout, m_layout.headerSize);
    format_set_bold(headerFormat);
    if (!head.headers.isEmpty())
        addToBatch(head.headers, m_layout.headerSize, boldWidening);
    writeRows(std::exchange(m_batch, {}), headerFormat);
}

std::vector<int> SheetWriter::addRow(const QStringList& texts)
{
    std::vector<int> cut = addToBatch(texts, m_layout.cellSize, 1);
    if (m_batch.starts.size() >= cellsInBatch)
        handOverBatch();
    return cut;
}

void SheetWriter::finish(const Progress& progress)
{
    handOverBatch();
    m_writing.get();
    setColumnWidths();
    if (m_layout.selectsLastCell && !m_textWidths.empty()) {
        const auto column = static_cast<lxw_col_t>(m_textWidths.size() - 1);
        worksheet_set_selection(m_sheet, m_nextRow - 1, column, m_nextRow - 1, column);
    }
    checkScratchFile();

    auto removal = qScopeGuard([this] { QFile::remove(m_path); });
    withLibraryLinesDropped(
        [&] {
            awaitInBackground(
                [this] {
                    clearSystemError();
                    check(workbook_close(m_book.release()));
                },
                progress);
        },
        isLibraryLine);
    removal.dismiss();
}

std::vector<int> SheetWriter::addToBatch(const QStringList& texts, double fontSize, double widening)
{
    const double lineWidth = (m_layout.columnWidth - cellPadding) * m_layout.plainSize / fontSize / widening;
    int lines = 1;
    std::vector<int> cutTexts;
    auto widest = m_textWidths.begin();
    for (const QString& stored : texts) {
        QString text = printable(stored);
        const qsizetype whole = text.size();
        const QByteArray fitted = fittedForSheet(text);
        if (text.size() < whole)
            cutTexts.push_back(static_cast<int>(widest - m_textWidths.begin()));
        lines = std::max(lines, wrappedLines(text, lineWidth));
        if (m_layout.fixedColumns == 0)
            *widest = std::max(*widest, textWidth(text) * widening);
        ++widest;
        m_batch.starts.push_back(m_batch.utf8.size());
        m_batch.utf8.append(fitted.constData()).push_back('\0');
    }
    m_batch.heights.push_back(lines * fontSize * lineSpacing);
    return cutTexts;
}

void SheetWriter::handOverBatch()
{
    if (m_writing.valid())
        m_writing.get();
    m_writing = std::async(std::launch::async,
                           [this, batch = std::exchange(m_batch, {})] { writeRows(batch, m_cellFormat); });
}

void SheetWriter::writeTitle(const QString& title)
{
    lxw_format* format = newFormat(m_book.get(), m_layout, m_layout.titleSize);
    format_set_bold(format);
    const lxw_row_t row = m_layout.titleRow;
    const lxw_col_t column = m_layout.titleColumn;
    makeRoom(row, m_layout.titleSize * lineSpacing);
    if (m_layout.titleSpan == 1) {
        check(worksheet_write_string(m_sheet, row, column, title.toUtf8(), format));
        return;
    }
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    check(worksheet_merge_range(m_sheet, row, column, row, column + m_layout.titleSpan - 1, title.toUtf8(),
                                format));
}

void SheetWriter::writeRows(const Batch& batch, lxw_format* format)
{
    auto start = batch.starts.begin();
    for (const double height : batch.heights) {
        makeRoom(m_nextRow, height);
        lxw_col_t column = 0;
        while (column < m_textWidths.size())
            check(worksheet_write_string(m_sheet, m_nextRow, column++, &batch.utf8[*start++], format));
        while (column < m_blockWidth)
            check(worksheet_write_blank(m_sheet, m_nextRow, column++, m_blockFormat));
        ++m_nextRow;
    }
}

// LibreOffice does not make the rows of a file that it opens as tall as their texts.
void SheetWriter::makeRoom(quint32 row, double height)
{
    if (height > LXW_DEF_ROW_HEIGHT)
        check(worksheet_set_row(m_sheet, row, std::min(height, tallestRow), nullptr));
}

void SheetWriter::setColumnWidths()
{
    if (m_layout.fixedColumns > 0) {
        check(worksheet_set_column(m_sheet, 0, m_layout.fixedColumns - 1, m_layout.columnWidth, nullptr));
        return;
    }
    lxw_col_t column = 0;
    for (const double width : m_textWidths) {
        check(worksheet_set_column(m_sheet, column, column,
                                   std::min(width + cellMargins, m_layout.columnWidth), nullptr));
        ++column;
    }
}

// The library overlooks failed writes to its scratch files, and would pack a sheet that is cut short. It is
// about to copy the rows once more, so there has to be room for that as well.
void SheetWriter::checkScratchFile() const
{
    FILE* rows = m_sheet->optimize_tmpfile;
    if (std::fflush(rows) != 0 || std::ferror(rows) != 0)
        throw sheetFailure(m_path, causeOf(fileError(), Doing::Writing));
    if (const QStorageInfo disk(QFileInfo(m_path).absolutePath());
        disk.isValid() && disk.bytesAvailable() < std::ftell(rows))
        throw sheetFailure(m_path, "на диске нет свободного места");
}

void SheetWriter::check(int error) const
{
    switch (error) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        throw sheetFailure(m_path, "столько записей не помещается на лист");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        throw sheetFailure(m_path, "один из текстов не помещается в ячейку");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        throw sheetFailure(m_path, "не хватает памяти");
    default:
        // What the C library's file calls said, which the library passes on only as a number of its own.
        if (const std::error_code told = fileError())
            throw sheetFailure(m_path, causeOf(told, Doing::Writing));
        throw sheetFailure(m_path, QString("библиотека записи таблиц сообщила об ошибке № %1").arg(error));
    }
}

} // namespace selvinor
