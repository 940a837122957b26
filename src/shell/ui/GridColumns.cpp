/*
 * Sizes a grid's columns to their contents now, and again after every model reset.
 */
#include "GridColumns.h"

#include <QTableView>

namespace Fields {

void fitColumns(QTableView *grid)
{
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid,
                     &QTableView::resizeColumnsToContents);
    grid->resizeColumnsToContents();
}

} // namespace Fields
