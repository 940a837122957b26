#pragma once

class QTableView;

namespace Fields {

// The columns of a grid as wide as their captions and values, so that no caption is cut; measured again
// whenever the grid's rows are reloaded (some grids change their columns with the data).
void fitColumns(QTableView *grid);

} // namespace Fields
