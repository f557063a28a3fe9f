// The look of the tables in the work area's panes: drawn straight on the pane's backdrop.
#pragma once

#include <QTableView>
#include <optional>

namespace delver::ui {

// A table of the panes that shows where the keyboard is: with the focus, a ring of two pixels
// around its current row (in the highlighted text's colour on the highlighted row, else the
// theme's foreground teal), or around the whole table while no row is current or the current row
// is scrolled out of sight. Main thread only.
class PaneTableView : public QTableView {
    Q_OBJECT

  public:
    using QTableView::QTableView;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // Where `row` stands in the viewport; none for no row (-1) or a row out of sight.
    std::optional<QRect> shownRow(int row) const;
};

// No background of its own (the logo backdrop behind the work area shows through), no frame,
// grid, alternating rows, word wrap or row numbers.
void setPaneTableLook(QTableView& table);

// Whole rows picked one at a time and never edited, rows the font's height + 8 high, header
// sections that do not light up with the picked row.
void setRowPicking(QTableView& table);

}  // namespace delver::ui
