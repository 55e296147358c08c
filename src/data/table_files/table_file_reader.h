// Reading a table file with its memo file. Whatever is wrong with either is a Failure that names the file.
#pragma once

#include "data/table_files/code_page.h"
#include "data/table_files/layout.h"
#include "data/table_files/memo_file.h"
#include "data/table_files/row_source.h"

#include <optional>

namespace selvinor {

// An impossible date comes as it was found, so that whoever takes it can tell it from none.
class TableFileReader : public RowSource
{
public:
    explicit TableFileReader(const QString& path);

    bool next() override;
    void rewind() override;

private:
    // Where a column lies in the record.
    struct Place {
        char type;
        size_t offset;
        size_t length;
        std::optional<size_t> lengthBit; // of a value of varying length
        std::optional<size_t> nullBit;
    };

    void readFields(quint8 version, std::string_view head);
    std::vector<layout::Field> listedFields(std::string_view head) const;
    void checkField(const layout::Field& field, size_t number);
    void countRecords(const layout::Header& header);
    bool holdsWholeRecords(qint64 from, qint64 count);
    const CodePage* codePageOf(quint8 mark);
    void nameColumns();
    bool nextRecord();
    bool isSet(std::optional<size_t> bit) const;
    std::string_view valueIn(const Place& place);
    QString nameOf(const Place& place) const;
    void spellRecord();
    void spell(const Place& place, std::string_view bytes);
    quint32 blockIn(const Place& place, std::string_view reference) const;
    std::optional<std::string> memoAt(const Place& place, std::string_view reference);
    Failure badRecord(const QString& why = {}) const;

    SourceFile m_table;
    std::optional<MemoReader> m_memos;
    const CodePage* m_codePage = nullptr;
    qint64 m_firstRecordAt = 0;
    std::vector<layout::Field> m_fields; // of the columns
    std::vector<Place> m_places;
    Place m_nullFlags{};

    std::string m_record;       // as it is in the file
    std::string m_spelt;        // its values, one after the other
    std::vector<size_t> m_ends; // and where each of them ends
};

} // namespace selvinor
