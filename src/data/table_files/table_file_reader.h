// Reading a table file with its memo file. Whatever is wrong with either is a Failure that names the file.
#pragma once

#include "data/table_files/code_page.h"
#include "data/table_files/layout.h"
#include "data/table_files/memo_file.h"
#include "data/table_files/row_source.h"

#include <optional>

namespace selvinor {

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
        std::optional<size_t> nullBit;
    };

    void readFields(const layout::Header& header);
    void addColumn(const layout::Field& field, const Place& place);
    bool isNull(const Place& place) const;
    void spellRecord();
    void spell(char type, std::string_view bytes);
    std::string memoAt(std::string_view reference);

    SourceFile m_table;
    std::optional<MemoReader> m_memos;
    const CodePage* m_codePage = nullptr;
    qint64 m_firstRecordAt = 0;
    std::vector<Place> m_places;
    Place m_nullFlags{};

    std::string m_record;       // as it is in the file
    std::string m_spelt;        // its values, one after the other
    std::vector<size_t> m_ends; // and where each of them ends
};

} // namespace selvinor
