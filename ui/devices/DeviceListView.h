// The scrolled column of device cards: only the cards in view are drawn, from the model's rows.
#pragma once

#include <QListView>
#include <QTimer>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/devices/RowOffsets.h"

class QMenu;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class DeviceCardDelegate;
class DeviceListModel;

// A list view over DeviceListModel whose rows are drawn as cards by DeviceCardDelegate, so a
// long list costs only the cards in view. The view keeps each row's height itself (RowOffsets)
// and answers every question of geometry from them, past QListView's own layout (it stays a
// QListView for assistive tools): rows that join are asked their height, and restyled cards
// theirs, a card in the middle of the list by its status alone, so a device joining a long list
// or Stop failing every device still being read costs what changed, not a layout of every row.
// A click on a card selects its device. The keyboard reaches every card: the arrow keys (and
// Home, End, Page Up, Page Down) move the focus from card to card, Space or Return selects the
// focused card, the Menu key or Shift+F10 opens the device-management menu of the focused card
// (selecting it) while the model runs, and Tab leaves the list. The selected card shows the
// read-again button and the management menu's button at its top right while the model runs;
// they are the same two buttons whichever card is selected. Spinners of cards being read turn
// while such a card is in view. A card that changes is drawn again; only a change of width or
// font lays every row out again. Main thread only; the model outlives the view.
class DeviceListView : public QListView {
    Q_OBJECT

  public:
    DeviceListView(DelverModel& model, QWidget* parent = nullptr);

    DeviceListModel& rows() const { return *rows_; }
    DeviceCardDelegate& cards() const { return *cards_; }
    QToolButton& readAgainButton() const { return *readAgain_; }
    QToolButton& menuButton() const { return *menuButton_; }
    QMenu& managementMenu() const { return *menu_; }
    // The device whose card has the keyboard focus.
    std::optional<std::string> focusedDeviceID() const;
    // Whether a spinner is turning.
    bool spinnersTurning() const { return spinnerTimer_.isActive(); }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    void buildControls();
    void buildMenu();
    void followSelection();
    // Puts the controls on the selected card, or hides them.
    void placeControls();
    // Takes the new height of each restyled card that has one.
    void checkHeights(const std::vector<std::pair<int, int>>& runs);
    // The height the card delegate gives the row now.
    int askHeight(const QStyleOptionViewItem& option, int row) const;
    // The same, asked only of the first and the last row and the one with the controls (row
    // `controls`): every other card is as tall as its status makes it.
    int rowHeight(const QStyleOptionViewItem& option, int row, int controls) const;
    // The row of the card that shows the controls, or -1.
    int controlsRow() const;
    // Asks the height of the first and the last row again: they have the column's insets.
    void checkEnds(const QStyleOptionViewItem& option);
    void rowsLeft(int first, int last);
    // The rows' heights changed: the scroll bar's range, the controls' place, the drawing.
    void heightsChanged();
    // The scroll bar's range after rows joined or changed, when not taken yet.
    void takeRange();
    void selectRow(int row);
    void openMenuOf(int row);
    void turnSpinners();

    DelverModel& model_;
    DeviceListModel* rows_ = nullptr;
    DeviceCardDelegate* cards_ = nullptr;
    QWidget* controls_ = nullptr;
    QToolButton* readAgain_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    // The device the open menu acts on, fixed when it opens.
    std::string menuDeviceID_;
    QTimer spinnerTimer_;
    QRegion spinners_;
    RowOffsets offsets_;
    // The viewport width the rows were laid out at.
    int laidOutWidth_ = -1;
    // The scroll bar's range is yet to follow the rows' heights.
    bool rangeQueued_ = false;
};

}  // namespace delver::ui
