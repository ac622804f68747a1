/*
 * Converts between tile ids and cells of a size's default grid; with 13 rows at size 0, id 14 is
 * column -26, row -5, and DefaultLayoutId turns that back into 14.
 */
#include "startup/map_layout.h"

#include "startup/map_sizes.h"

namespace veltrane::startup {

LayoutCell DefaultLayoutCell(int size, int id) {
    const int rows = RowCount(size);
    LayoutCell cell;
    cell.corX = id / rows - ColumnHalf(size);
    cell.corY = id % rows - RowHalf(size);
    cell.posX = kLayoutXGap * float(cell.corX);
    cell.posY = kLayoutYGap * float(cell.corY);
    // Compared with 0 rather than 1, since the remainder is -1 for a negative odd column such as
    // -27.
    if (cell.corX % 2 != 0) cell.posY -= kLayoutYGap / 2;
    return cell;
}

int DefaultLayoutId(int size, int x, int y) {
    const int hx = ColumnHalf(size);
    const int hy = RowHalf(size);
    if (x < -hx || x > hx || y < -hy || y > hy) return -1;
    return (x + hx) * RowCount(size) + (y + hy);
}

}  // namespace veltrane::startup
