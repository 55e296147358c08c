// The counterparties chosen for an export: the temporary table vibex, seen through the view sotkold3.
#pragma once

#include "data/counterparties.h"

#include <span>

namespace selvinor {

// Both days are included. An empty date comes before every other.
struct Period {
    QDate from;
    QDate to;
};

// A text that has to occur in one of the fields, letter case and its outer blanks aside. An empty text occurs
// nowhere.
struct Search {
    QString text;
    Fields fields;
};

struct Criteria {
    std::optional<Period> entered;
    std::optional<Search> search;
};

// It belongs to one connection, so other workstations neither see it nor wait for it.
class ExportSelection
{
public:
    // Begins with every live record of the kind.
    ExportSelection(Database& database, Kind kind);
    ~ExportSelection();
    Q_DISABLE_COPY_MOVE(ExportSelection)

    void replace(const Criteria& criteria);
    void add(const Criteria& criteria);

    // Selects anew by the same criteria: after a restore, which gave every record a new number.
    void repeat();

    qint64 count() const;

    // In the journal's order.
    Query records() const;

private:
    void selectAnew(std::span<const Criteria> steps);
    void insert(const Criteria& criteria);

    Connection& m_connection;
    const Kind m_kind;
    std::vector<Criteria> m_steps; // that made the present selection, from the last replace() on
};

} // namespace selvinor
