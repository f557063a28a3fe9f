// The look of the tables in the work area's panes: drawn straight on the pane's backdrop.
#pragma once

class QTableView;

namespace delver::ui {

// No background of its own (the logo backdrop behind the work area shows through), no frame,
// grid, alternating rows, word wrap or row numbers.
void setPaneTableLook(QTableView& table);

// Whole rows picked one at a time and never edited, rows the font's height + 8 high, header
// sections that do not light up with the picked row.
void setRowPicking(QTableView& table);

}  // namespace delver::ui
