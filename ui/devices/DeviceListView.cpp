// The scrolled column of device cards: only the cards in view are drawn, from the model's rows.
#include "ui/devices/DeviceListView.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include "app/DelverModel.h"
#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "ui/devices/DeviceCard.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

DeviceListView::DeviceListView(DelverModel& model, QWidget* parent)
    : QListView(parent), model_(model) {
    setObjectName("deviceCards");
    rows_ = new DeviceListModel(model_, this);
    cards_ = new DeviceCardDelegate(model_, this);
    setModel(rows_);
    setItemDelegate(cards_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // The cards lie on the pane's own background.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);

    buildControls();
    cards_->setControlsSize(controls_->sizeHint());

    spinnerTimer_.setInterval(2 * DeviceCardDelegate::spinnerStepMs);
    connect(&spinnerTimer_, &QTimer::timeout, this, &DeviceListView::turnSpinners);
    connect(rows_, &DeviceListModel::rowsRestyled, this, &DeviceListView::checkHeights);
    connect(&model_, &DelverModel::selectedDeviceIDChanged, this, &DeviceListView::followSelection);
    connect(&model_, &DelverModel::stateChanged, this, &DeviceListView::placeControls);
    followSelection();
}

void DeviceListView::buildControls() {
    controls_ = new QWidget(viewport());
    controls_->setObjectName("deviceControls");
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    readAgain_ = new QToolButton(controls_);
    readAgain_->setObjectName("readAgainButton");
    readAgain_->setAutoRaise(true);
    readAgain_->setIcon(icon(IconName::refresh));
    readAgain_->setToolTip(plainTooltip(L10n::Devices::readAgainHelp()));
    readAgain_->setAccessibleName(qText(L10n::Devices::readAgainButton()));
    connect(readAgain_, &QToolButton::clicked, this, [this] {
        if (const auto& selected = model_.selectedDeviceID()) {
            // Copied: reading resets the entry and may change the selection's handlers' state.
            const std::string id = *selected;
            model_.readDevice(id);
        }
    });
    row->addWidget(readAgain_);

    menuButton_ = new QToolButton(controls_);
    menuButton_->setObjectName("deviceMenuButton");
    menuButton_->setAutoRaise(true);
    menuButton_->setIcon(icon(IconName::ellipsisCircle));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menuButton_->setToolTip(plainTooltip(L10n::Control::menuHelp()));
    menuButton_->setAccessibleName(qText(L10n::Control::title()));
    buildMenu();
    row->addWidget(menuButton_);
    controls_->hide();
}

void DeviceListView::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("deviceMenu");
    menuButton_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this,
            [this] { menuDeviceID_ = model_.selectedDeviceID().value_or(std::string()); });
    struct Item {
        std::string text;
        const char* name;
        bool restart;
        int argument;
    };
    const Item items[] = {
        {L10n::Control::enableCommunicationButton(), "enableCommunication", false, 0},
        {L10n::Control::disableCommunicationButton(), "disableCommunication", false, 1},
        {L10n::Control::disableInitiationButton(), "disableInitiation", false, 2},
        {L10n::Control::restartWarmButton(), "restartWarm", true, 1},
        {L10n::Control::restartColdButton(), "restartCold", true, 0},
    };
    for (const Item& item : items) {
        if (item.restart && item.argument == 1) {
            menu_->addSeparator();
        }
        QAction* action = menu_->addAction(qText(item.text));
        action->setObjectName(item.name);
        const bool restart = item.restart;
        const int argument = item.argument;
        connect(action, &QAction::triggered, this, [this, restart, argument] {
            // Copied: the confirmation's event loop may change what the menu was opened for.
            const std::string id = menuDeviceID_.empty()
                                       ? model_.selectedDeviceID().value_or(std::string())
                                       : menuDeviceID_;
            if (id.empty()) {
                return;
            }
            DelverModel& model = model_;
            if (restart) {
                model.reinitialize(argument, id);
            } else {
                model.communicationControl(argument, id);
            }
        });
    }
}

std::optional<std::string> DeviceListView::focusedDeviceID() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    return rows_->entryAt(current.row()).id;
}

void DeviceListView::selectRow(int row) {
    if (row < 0 || row >= rows_->rowCount()) {
        return;
    }
    // Copied: the setter's handlers may change the list this row is in.
    const std::string id = rows_->entryAt(row).id;
    model_.setSelectedDeviceID(id);
}

void DeviceListView::followSelection() {
    const auto& selected = model_.selectedDeviceID();
    const int row = selected ? rows_->rowOf(*selected) : -1;
    QItemSelectionModel& selection = *selectionModel();
    if (row < 0) {
        selection.clearSelection();
    } else {
        // The view's own selection mirrors the model's, for assistive tools.
        const QModelIndex index = rows_->index(row);
        selection.select(index, QItemSelectionModel::ClearAndSelect);
        selection.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    placeControls();
}

QItemSelectionModel::SelectionFlags DeviceListView::selectionCommand(const QModelIndex&,
                                                                     const QEvent*) const {
    // Clicks and keys select through the model only; followSelection mirrors the result.
    return QItemSelectionModel::NoUpdate;
}

void DeviceListView::placeControls() {
    if (controls_ == nullptr) {
        // Still being built: a layout may run before the controls exist.
        return;
    }
    const auto& selected = model_.selectedDeviceID();
    const int row = selected && model_.isRunning() ? rows_->rowOf(*selected) : -1;
    if (row < 0) {
        controls_->hide();
        return;
    }
    const QRect item = visualRect(rows_->index(row));
    if (!item.isValid()) {
        controls_->hide();
        return;
    }
    const DeviceCardLayout shown =
        cards_->layout(rows_->entryAt(row), item, row == 0, row == rows_->rowCount() - 1, true);
    controls_->setGeometry(shown.controlsRect);
    controls_->show();
}

void DeviceListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    // Repaints only. QListView would lay every row out again, asking each card its height, for
    // every change of any card; checkHeights does that only when a restyled card's height changed.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void DeviceListView::checkHeights(const std::vector<int>& rows) {
    // Checking a row's height costs the view about as much as laying several rows out: when
    // many rows changed (Stop fails every device still being read), lay them all out at once.
    constexpr std::size_t rowsPerCheck = 8;
    if (rows.size() * rowsPerCheck > static_cast<std::size_t>(rows_->rowCount())) {
        scheduleDelayedItemsLayout();
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int last = rows_->rowCount() - 1;
    for (int row : rows) {
        // The height the layout gave the row is what lies between its top and the next row's
        // (a visual rect is as tall as the card is now, laid out or not); the last row has none
        // below it and is laid out again.
        const QModelIndex index = rows_->index(row);
        if (row >= last || visualRect(rows_->index(row + 1)).top() - visualRect(index).top() !=
                               cards_->sizeHint(option, index).height()) {
            scheduleDelayedItemsLayout();
            return;
        }
    }
    placeControls();
}

void DeviceListView::openMenuOf(int row) {
    if (row < 0 || !model_.isRunning()) {
        return;
    }
    selectRow(row);
    // The selected card's controls in their place now, so the menu opens under its button.
    rows_->flush();
    placeControls();
    if (!controls_->isVisible()) {
        return;
    }
    scrollTo(rows_->index(row));
    menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
}

void DeviceListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        selectRow(current.isValid() ? current.row() : -1);
        event->accept();
        return;
    }
    if ((plain && key == Qt::Key_Menu) ||
        (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openMenuOf(current.isValid() ? current.row() : -1);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void DeviceListView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            selectRow(index.row());
        }
    }
}

void DeviceListView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (menu_->isVisible()) {
        return;
    }
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
        if (index.isValid()) {
            setCurrentIndex(index);
        }
        openMenuOf(index.isValid() ? index.row() : -1);
        return;
    }
    const QModelIndex current = currentIndex();
    openMenuOf(current.isValid() ? current.row() : -1);
}

void DeviceListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    spinners_ += cards_->takeSpinnerRegion();
    if (!spinners_.isEmpty() && !spinnerTimer_.isActive()) {
        spinnerTimer_.start();
    }
}

void DeviceListView::turnSpinners() {
    // Only the spinners drawn since the last turn, and only while they are seen.
    if (!isVisible() || spinners_.isEmpty()) {
        spinnerTimer_.stop();
        spinners_ = QRegion();
        return;
    }
    viewport()->update(spinners_);
    spinners_ = QRegion();
}

void DeviceListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    placeControls();
}

void DeviceListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    spinners_.translate(dx, dy);
    placeControls();
}

void DeviceListView::updateGeometries() {
    QListView::updateGeometries();
    verticalScrollBar()->setSingleStep(16);
    placeControls();
}

void DeviceListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        readAgain_->setIcon(icon(IconName::refresh));
        menuButton_->setIcon(icon(IconName::ellipsisCircle));
    } else if (event->type() == QEvent::FontChange) {
        cards_->refreshFonts();
        scheduleDelayedItemsLayout();
    }
}

}  // namespace delver::ui
