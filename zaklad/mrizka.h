#pragma once
// The read-only grids of the program: whole rows selected, the suite's selection colours
// (the selected row yellow, its focused cell green), compact rows, movable columns. Tab
// leaves the grid (the arrows move inside it), and a column narrower than its content
// grows to it whenever the rows change; a column wider than its content keeps its width.
#include <QString>

#include <functional>

class QTableView;
class QWidget;

QTableView* NovaMrizka(QWidget* rodic, const QString& jmeno);

// A picker's grid finished from the keyboard: Enter takes the current row over as the
// picker's "Převzít" does, Esc leaves as its "Zpět" does.
void KlavesyVyberu(QTableView* grid, std::function<void()> prevzit, std::function<void()> zpet);

// Widens the columns that cannot show their content (header or cells) whole.
void RozsirSloupce(QTableView* grid);
