// The scrolled column of device cards: only the cards in view are drawn, from the model's rows.
#pragma once

#include <QListView>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class DeviceCardDelegate;
class DeviceListModel;

// A list view over DeviceListModel whose rows are drawn as cards by DeviceCardDelegate, so a
// long list costs only the cards in view. A click on a card selects its device. The keyboard
// reaches every card: the arrow keys (and Home, End, Page Up, Page Down) move the focus from card
// to card, Space or Return selects the focused card, the Menu key or Shift+F10 opens the
// device-management menu of the focused card (selecting it) while the model runs, and Tab leaves
// the list. The selected card shows the read-again button and the management menu's button at
// its top right while the model runs; they are the same two buttons whichever card is selected.
// Spinners of cards being read turn while such a card is in view. A card that changes is drawn
// again; the rows are laid out again only when rows join or leave, or a card's height changed.
// Main thread only; the model outlives the view.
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
    void changeEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    void buildControls();
    void buildMenu();
    void followSelection();
    // Puts the controls on the selected card, or hides them.
    void placeControls();
    // Lays the rows out again when a restyled card is of another height now.
    void checkHeights(const std::vector<int>& rows);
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
};

}  // namespace delver::ui
