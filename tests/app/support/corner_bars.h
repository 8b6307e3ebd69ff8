// Four bars of 16 mm at 5 cm from the corners of a 0.30 x 0.50 m rectangle,
// typed key by key into the steel dialog's grid (metres, square metres).
#pragma once

#include <QTableWidget>
#include <QTest>

inline void typeCornerBars(QTableWidget* grid)
{
    const char* cells[4][3] = {{".05", ".05", ".000201"}, {".25", ".05", ".000201"},
                               {".25", ".45", ".000201"}, {".05", ".45", ".000201"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            grid->setCurrentCell(row, column);
            QTest::keyClicks(grid, cells[row][column]);
        }
}
