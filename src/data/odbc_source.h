// The one table that is read from outside the container, through ODBC.
#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

namespace selvinor {

struct Results {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// Every row of Sc97 in the workstation's data source Morvex1. The connection is closed again.
Results readOdbcSource();

} // namespace selvinor
