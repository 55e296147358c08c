// Feeds arbitrary bytes to the table-file reader, reloads what it accepts, and writes that out again.
// An input is a table file, then "MEMO", then its memo file. With clang and libclang-rt-14-dev:
//
//   CXX=clang++ cmake --preset sanitize -B build/fuzz \
//       -DCMAKE_CXX_FLAGS="-w -O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
//   cmake --build build/fuzz --target table_file_fuzzer && mkdir build/fuzz/corpus
//   for f in tests/fixtures/earlier-version/*.dbf; do
//       { cat $f; printf MEMO; cat ${f%dbf}fpt; } > build/fuzz/corpus/${f##*/}; done
//   TMPDIR=/dev/shm build/fuzz/table_file_fuzzer build/fuzz/corpus -max_len=4096 -max_total_time=600
#include "data/container.h"
#include "data/table_files/table_file_reader.h"
#include "data/table_files/table_file_writer.h"
#include "data/transfer/reload.h"
#include "data/transfer/stored_rows.h"

#include <QTemporaryDir>

using namespace selvinor;

namespace {

// Whatever the program has taken in, it must be able to back up and read again.
void checkRoundTrip(Database& database, const QString& table, const QString& path) noexcept
{
    StoredRows stored(database.connection(), table);
    writeTableFile(path, stored);
    TableFileReader written(path);
    while (written.next()) {
    }
    if (written.rowCount() != stored.rowCount())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    static const QTemporaryDir folder;
    static Database database(":memory:", Connection::Access::Create);
    [[maybe_unused]] static const bool created = (createContainer(database), true);

    const QByteArrayView input(data, static_cast<qsizetype>(size));
    const qsizetype border = input.contains("MEMO") ? input.indexOf("MEMO") : input.size();
    replaceFile(folder.filePath("in.dbf"), input.first(border));
    replaceFile(folder.filePath("in.fpt"), input.sliced(std::min(border + 4, input.size())));
    for (const char* table : {"tovar", "dogo"}) {
        err([&] {
            TableFileReader rows(folder.filePath("in.dbf"));
            const Transaction undone = database.transaction();
            ReloadNotes notes;
            reloadTable(database, table, rows, notes);
            checkRoundTrip(database, table, folder.filePath("out.dbf"));
        });
    }
    return 0;
}
