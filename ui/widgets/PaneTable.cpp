// The look of the tables in the work area's panes: drawn straight on the pane's backdrop.
#include "ui/widgets/PaneTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "ui/widgets/Theme.h"

namespace delver::ui {

std::optional<QRect> PaneTableView::shownRow(int row) const {
    const QRect area = viewport()->rect();
    const QRect shown(area.left(), rowViewportPosition(row), area.width(), rowHeight(row));
    if (row < 0 || !shown.intersects(area)) {
        return std::nullopt;
    }
    return shown;
}

void PaneTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The style's own mark (a faint frame on one cell, and only after a key moved the focus) is
    // not enough to find the keyboard by.
    const QModelIndex current = currentIndex();
    const std::optional<QRect> row = shownRow(current.isValid() ? current.row() : -1);
    const bool highlighted =
        row && selectionModel() != nullptr && selectionModel()->isRowSelected(current.row(), {});
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(highlighted ? palette().color(QPalette::Active, QPalette::HighlightedText)
                                    : Theme::themeForeground(palette()),
                        2.0));
    QPainterPath ring;
    ring.addRoundedRect(QRectF(row.value_or(viewport()->rect())).adjusted(1.0, 1.0, -1.0, -1.0),
                        4.0, 4.0);
    painter.drawPath(ring);
}

void PaneTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The ring leaves the old row and the whole table as well as reaching the new row.
    viewport()->update();
}

void PaneTableView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // A ring around the whole table must not scroll with the rows.
    if (hasFocus()) {
        viewport()->update();
    }
}

void PaneTableView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void PaneTableView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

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
