// The look of the tables in the work area's panes: drawn straight on the pane's backdrop.
#include "ui/widgets/PaneTable.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableView>

namespace delver::ui {

void setPaneTableLook(QTableView& table) {
    table.setAlternatingRowColors(false);
    table.viewport()->setAutoFillBackground(false);
    QPalette clear = table.palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    table.setPalette(clear);
    table.setFrameShape(QFrame::NoFrame);
    table.setShowGrid(false);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
}

void setRowPicking(QTableView& table) {
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
    table.horizontalHeader()->setHighlightSections(false);
}

}  // namespace delver::ui
