// The scrolled column of device cards: only the cards in view are drawn, from the model's rows.
#include "ui/devices/DeviceListView.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

#include "app/DelverModel.h"
#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "ui/devices/DeviceCard.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

// Replaces QListView's own row geometry with offsets_, a table of per-row heights taken from the
// delegate, which visualRect, indexAt, scrolling, keyboard paging and painting all read.
// doItemsLayout fills the heights in full, and rowsInserted, rowsLeft and checkHeights keep them
// up to date; the scroll range follows at most once per event-loop turn. DelverModel owns the
// selection: clicks and keys go through selectRow, and followSelection mirrors the result into the
// view's selection model. A small controls widget on the viewport is moved over the selected card
// while the model runs, and a timer repaints only the spinners drawn since its last tick.
DeviceListView::DeviceListView(DelverModel& model, QWidget* parent)
    : QListView(parent), model_(model) {
    setObjectName("deviceCards");
    // The item model and the delegate are parented to the view, which deletes them along with
    // itself.
    rows_ = new DeviceListModel(model_, this);
    cards_ = new DeviceCardDelegate(model_, this);
    setModel(rows_);
    setItemDelegate(cards_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Pixel scrolling: verticalOffset is the scroll bar's value in pixels, which visualRect
    // subtracts and indexAt adds.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    // Single selection, though selectionCommand stops QAbstractItemView from changing the
    // selection on its own.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // The cards lie on the pane's own background.
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);

    buildControls();
    // The delegate needs the controls' size before any height is asked, because a card showing
    // controls is laid out around them.
    cards_->setControlsSize(controls_->sizeHint());

    // Two spinner steps per tick: 2 × 40 = 80 ms.
    spinnerTimer_.setInterval(2 * DeviceCardDelegate::spinnerStepMs);
    connect(&spinnerTimer_, &QTimer::timeout, this, &DeviceListView::turnSpinners);
    // Restyled rows have their heights asked again; removed rows are taken out of offsets_ in
    // rowsLeft once the item model has dropped them.
    connect(rows_, &DeviceListModel::rowsRestyled, this, &DeviceListView::checkHeights);
    connect(rows_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsLeft(first, last); });
    // Fills offsets_ for the rows already listed, so followSelection can find the selected row's
    // rect.
    doItemsLayout();
    connect(&model_, &DelverModel::selectedDeviceIDChanged, this, &DeviceListView::followSelection);
    connect(&model_, &DelverModel::stateChanged, this, &DeviceListView::placeControls);
    followSelection();
}

void DeviceListView::buildControls() {
    // A child of the viewport, placed by hand in placeControls and hidden until a selected card of
    // a running model needs it.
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
    showFocusRing(*readAgain_);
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
    // InstantPopup opens the menu on a plain click; the style sheet hides the drop-down arrow.
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menuButton_->setToolTip(plainTooltip(L10n::Control::menuHelp()));
    menuButton_->setAccessibleName(qText(L10n::Control::title()));
    showFocusRing(*menuButton_);
    buildMenu();
    row->addWidget(menuButton_);
    controls_->hide();
}

void DeviceListView::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("deviceMenu");
    menuButton_->setMenu(menu_);
    // The device the menu acts on is fixed when the menu shows; it is empty when nothing is
    // selected.
    connect(menu_, &QMenu::aboutToShow, this,
            [this] { menuDeviceID_ = model_.selectedDeviceID().value_or(std::string()); });
    struct Item {
        std::string text;
        const char* name;
        bool restart;
        int argument;
    };
    // Restart items go to reinitialize and the others to communicationControl, each with its
    // argument passed unchanged.
    const Item items[] = {
        {L10n::Control::enableCommunicationButton(), "enableCommunication", false, 0},
        {L10n::Control::disableCommunicationButton(), "disableCommunication", false, 1},
        {L10n::Control::disableInitiationButton(), "disableInitiation", false, 2},
        {L10n::Control::restartWarmButton(), "restartWarm", true, 1},
        {L10n::Control::restartColdButton(), "restartCold", true, 0},
    };
    for (const Item& item : items) {
        // The separator goes before the first restart item in the list, which is the one with
        // argument 1.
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
            // There was no device when the menu opened and none is selected now, so there is
            // nothing to act on.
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
    // The keyboard's current row, which can differ from the selected device.
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    return rows_->entryAt(current.row()).id;
}

void DeviceListView::selectRow(int row) {
    // Rows out of range do nothing, including the -1 that callers pass for no row.
    if (row < 0 || row >= rows_->rowCount()) {
        return;
    }
    // Copied: the setter's handlers may change the list this row is in.
    const std::string id = rows_->entryAt(row).id;
    model_.setSelectedDeviceID(id);
}

void DeviceListView::followSelection() {
    const auto& selected = model_.selectedDeviceID();
    // -1 when nothing is selected or the device is not listed; in both cases the view's selection
    // is cleared.
    const int row = selected ? rows_->rowOf(*selected) : -1;
    QItemSelectionModel& selection = *selectionModel();
    if (row < 0) {
        selection.clearSelection();
    } else {
        // The view's own selection mirrors the model's, for assistive tools.
        const QModelIndex index = rows_->index(row);
        selection.select(index, QItemSelectionModel::ClearAndSelect);
        // Moves the current index to the selected row without touching the selection that was just
        // set.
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
    // The controls show only when the model runs, a device is selected, that device is listed and
    // its row has a laid-out rect.
    const auto& selected = model_.selectedDeviceID();
    const int row = selected && model_.isRunning() ? rows_->rowOf(*selected) : -1;
    if (row < 0) {
        controls_->hide();
        return;
    }
    const QRect item = visualRect(rows_->index(row));
    // Invalid while offsets_ does not yet hold the row.
    if (!item.isValid()) {
        controls_->hide();
        return;
    }
    // Only where the controls go: laying the card's texts out for it at every row that joins
    // would cost more than the row.
    const QRect place = cards_->controlsRect(item, row == 0);
    // Moved only when the place differs, because this runs on every scroll, resize and height
    // change.
    if (controls_->geometry() != place) {
        controls_->setGeometry(place);
    }
    controls_->show();
}

void DeviceListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    // Repaints only: checkHeights takes the new heights of the restyled cards.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

int DeviceListView::askHeight(const QStyleOptionViewItem& option, int row) const {
    const QModelIndex index = rows_->index(row);
    // The delegate's own sizeHint, whose height depends on the width, on whether the row is first
    // or last, on the controls and on a wrapping failure.
    return itemDelegateForIndex(index)->sizeHint(option, index).height();
}

void DeviceListView::doItemsLayout() {
    // Every row anew: at a new width or font, or when most cards changed at once.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int count = rows_->rowCount();
    // One height per row, asked in order; offsets_ is then rebuilt from them as a whole.
    std::vector<int> heights(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        heights[static_cast<std::size_t>(row)] = askHeight(option, row);
    }
    offsets_.reset(cards_->plainRowHeight(), heights);
    // The width is recorded so that resizeEvent lays everything out again only when the width,
    // which decides the wrapping, changes.
    laidOutWidth_ = viewport()->width();
    QAbstractItemView::doItemsLayout();
}

// The delegate lays out the first and last cards differently from the middle ones, so both ends
// are asked again after the rows around them change.
void DeviceListView::checkEnds(const QStyleOptionViewItem& option) {
    const int count = offsets_.count();
    if (count > 0) {
        offsets_.set(0, askHeight(option, 0));
        offsets_.set(count - 1, askHeight(option, count - 1));
    }
}

void DeviceListView::rowsInserted(const QModelIndex& parent, int first, int last) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // For example, with 5 rows and 2 inserted at 0, the old first row is now row 2 (last + 1); its
    // new height goes into slot 0 before insert shifts it to 2. Appending at count does the same
    // for the old last row, which is now first - 1.
    const int count = offsets_.count();
    // The rows that were first and last are so no more when the new ones come before or after.
    if (first == 0 && count > 0) {
        offsets_.set(0, askHeight(option, last + 1));
    }
    if (first == count && count > 0) {
        offsets_.set(count - 1, askHeight(option, first - 1));
    }
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(last - first + 1));
    for (int row = first; row <= last; ++row) {
        heights.push_back(askHeight(option, row));
    }
    offsets_.insert(first, heights);
    QAbstractItemView::rowsInserted(parent, first, last);
    heightsChanged();
}

void DeviceListView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    // Past QListView, which would lay every row out again: rowsLeft takes the rows out.
    QAbstractItemView::rowsAboutToBeRemoved(parent, first, last);
}

void DeviceListView::rowsLeft(int first, int last) {
    // offsets_ is indexed by the rows the view has been told of, so a range beyond it has nothing
    // to take out.
    if (last >= offsets_.count()) {
        // Laid out after they left.
        return;
    }
    // Whichever rows are first and last now have their heights asked again in checkEnds.
    offsets_.remove(first, last);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    checkEnds(option);
    heightsChanged();
}

void DeviceListView::checkHeights(const std::vector<int>& rows) {
    // Asking a card its height costs little, but most rows at once (Stop fails every device
    // still being read) are laid out in one pass.
    constexpr std::size_t rowsPerCheck = 8;
    // When many rows change at once, more than one in eight (for example 13 of 100, since 104 >
    // 100), they go to one deferred full layout.
    if (rows.size() * rowsPerCheck > static_cast<std::size_t>(rows_->rowCount())) {
        scheduleDelayedItemsLayout();
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    bool changed = false;
    for (int row : rows) {
        // set reports whether the height differed; every row is still asked either way.
        changed = offsets_.set(row, askHeight(option, row)) || changed;
    }
    if (changed) {
        heightsChanged();
    } else {
        // The heights are unchanged, but the restyle may come from the run state or the selection,
        // which moves or hides the controls.
        placeControls();
    }
}

void DeviceListView::heightsChanged() {
    placeControls();
    viewport()->update();
    // The scroll bar takes its new range once per turn: a change of range lays the scroll area
    // out again, which would cost more than a joining row.
    if (!rangeQueued_) {
        // rangeQueued_ keeps only one call queued, and lets updateGeometries, which clears the
        // flag, cancel the call when the range was taken sooner.
        rangeQueued_ = true;
        QMetaObject::invokeMethod(this, &DeviceListView::takeRange, Qt::QueuedConnection);
    }
}

void DeviceListView::takeRange() {
    if (rangeQueued_) {
        // Skipped when updateGeometries has already run since the call was queued.
        updateGeometries();
    }
}

QRect DeviceListView::visualRect(const QModelIndex& index) const {
    // Rows not yet in offsets_, and indexes of another model, have no rect.
    if (!index.isValid() || index.model() != rows_ || index.row() >= offsets_.count()) {
        return {};
    }
    const int row = index.row();
    // As wide as the viewport; the cards keep their insets inside.
    return QRect(0, static_cast<int>(offsets_.top(row)) - verticalOffset(), viewport()->width(),
                 offsets_.height(row));
}

QModelIndex DeviceListView::indexAt(const QPoint& point) const {
    // Only points across the viewport's width hit a card; y is turned into content coordinates by
    // adding the scroll value.
    if (point.x() < 0 || point.x() >= viewport()->width()) {
        return {};
    }
    const int row = offsets_.rowAt(static_cast<std::int64_t>(point.y()) + verticalOffset());
    return row < 0 ? QModelIndex() : rows_->index(row);
}

void DeviceListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = visualRect(index);
    if (!rect.isValid()) {
        return;
    }
    const QRect area = viewport()->rect();
    int by = 0;
    // With EnsureVisible and a 300-pixel view, a card at 250–399 scrolls by min(250, 100) = 100,
    // which brings its bottom to the view's bottom; a card at 50–449 gives min(50, 150) = 50,
    // which brings its top to the view's top.
    switch (hint) {
        case PositionAtTop:
            by = rect.top();
            break;
        case PositionAtBottom:
            by = rect.bottom() - area.height() + 1;
            break;
        case PositionAtCenter:
            by = rect.center().y() - area.height() / 2;
            break;
        case EnsureVisible:
            if (rect.top() < area.top()) {
                by = rect.top();
            } else if (rect.bottom() > area.bottom()) {
                // A card taller than the view shows its top.
                by = std::min(rect.top(), rect.bottom() - area.height() + 1);
            }
            break;
    }
    if (by != 0) {
        // Within the range the rows have now.
        takeRange();
        // Relative to the current value, because the rects are already in viewport coordinates.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + by);
    }
}

QModelIndex DeviceListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = rows_->rowCount();
    if (count == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // With no current row, any move lands on the first row.
    if (!current.isValid()) {
        return rows_->index(0);
    }
    int row = current.row();
    // Paging goes by pixels: it moves to the row one viewport height above or below the current
    // row's top.
    const int page = viewport()->height();
    switch (action) {
        case MoveUp:
        case MovePrevious:
            row = std::max(0, row - 1);
            break;
        case MoveDown:
        case MoveNext:
            row = std::min(count - 1, row + 1);
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MovePageUp: {
            const int above = offsets_.rowAt(std::max<std::int64_t>(0, offsets_.top(row) - page));
            row = above < 0 ? 0 : above;
            break;
        }
        // rowAt gives -1 past the content, so paging down past the end lands on the last row.
        case MovePageDown: {
            const int below = offsets_.rowAt(offsets_.top(row) + page);
            row = below < 0 ? count - 1 : below;
            break;
        }
        default:
            break;
    }
    return rows_->index(row);
}

// There is no horizontal scrolling, because cards are as wide as the viewport.
int DeviceListView::horizontalOffset() const {
    return 0;
}

int DeviceListView::verticalOffset() const {
    return verticalScrollBar()->value();
}

bool DeviceListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void DeviceListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    // These are the rows under the rect's top and bottom edges in content coordinates. An edge
    // that hits no row widens to the first or last row, and a rect that hits no row selects
    // nothing.
    const int top = offsets_.rowAt(static_cast<std::int64_t>(area.top()) + verticalOffset());
    const int bottom = offsets_.rowAt(static_cast<std::int64_t>(area.bottom()) + verticalOffset());
    if (top < 0 && bottom < 0) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const int first = top < 0 ? 0 : top;
    const int last = bottom < 0 ? rows_->rowCount() - 1 : bottom;
    selectionModel()->select(QItemSelection(rows_->index(first), rows_->index(last)), command);
}

QRegion DeviceListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(rows_->index(range.top()));
        const QRect bottom = visualRect(rows_->index(range.bottom()));
        // Each range covers from its top card to its bottom card, clipped to the viewport.
        region += QRect(top.topLeft(), bottom.bottomRight()).intersected(area);
    }
    return region;
}

void DeviceListView::openMenuOf(int row) {
    // Only a running model offers the menu, and -1 stands for no row.
    if (row < 0 || !model_.isRunning()) {
        return;
    }
    selectRow(row);
    // The selected card's controls in their place now, so the menu opens under its button.
    rows_->flush();
    placeControls();
    // Still hidden when selecting did not bring up this row's controls, so there is no button for
    // the menu to open under.
    if (!controls_->isVisible()) {
        return;
    }
    scrollTo(rows_->index(row));
    // popup returns at once; the chosen action runs through the triggered handlers set up in
    // buildMenu.
    menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
}

void DeviceListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Keypad keys still count as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        selectRow(current.isValid() ? current.row() : -1);
        event->accept();
        return;
    }
    // The Menu key alone, or Shift+F10, opens the menu for the current row.
    if ((plain && key == Qt::Key_Menu) ||
        (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        openMenuOf(current.isValid() ? current.row() : -1);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void DeviceListView::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first and moves the current index; selectionCommand keeps it from
    // selecting, so a left click then selects through the model.
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            selectRow(index.row());
        }
    }
}

void DeviceListView::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted in every case so the event does not reach the parent; a second request while the
    // menu is showing is ignored.
    event->accept();
    if (menu_->isVisible()) {
        return;
    }
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The event's position is in the view's coordinates, while rows are found in the
        // viewport's. A click outside any card passes -1, and openMenuOf does nothing.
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
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect area = event->rect();
    // Only the rows from the one at the dirty area's top down to the first row that starts below
    // it are drawn.
    const int first = offsets_.rowAt(static_cast<std::int64_t>(area.top()) + verticalOffset());
    if (first >= 0) {
        const QModelIndex current = currentIndex();
        // Focus on either the view or its viewport counts.
        const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
        const QStyle::State state = option.state;
        const bool enabled = (state & QStyle::State_Enabled) != 0;
        const QItemSelectionModel& selection = *selectionModel();
        for (int row = first; row < offsets_.count(); ++row) {
            const QModelIndex index = rows_->index(row);
            option.rect = visualRect(index);
            if (option.rect.top() > area.bottom()) {
                break;
            }
            // Reset for each row so that one row's selected or focus state does not carry over to
            // the next.
            option.state = state;
            // The Normal colour group is the same as Active, so an enabled list keeps its active
            // colours when the window is inactive.
            if (enabled) {
                option.palette.setCurrentColorGroup(QPalette::Normal);
            }
            if (selection.isSelected(index)) {
                option.state |= QStyle::State_Selected;
            }
            if (focus && index == current) {
                option.state |= QStyle::State_HasFocus;
            }
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
    // The delegate reports the spinners it drew; the timer starts with the first of them and stops
    // itself once a tick finds none.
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
    // Repainting these areas calls paintEvent again, where spinners that are still turning add
    // themselves back for the next tick.
    viewport()->update(spinners_);
    spinners_ = QRegion();
}

void DeviceListView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    // At the same width the heights stand, so only the scroll range and the controls follow the
    // new height.
    if (viewport()->width() != laidOutWidth_) {
        // Failures wrap and cut at the new width.
        doItemsLayout();
    } else {
        updateGeometries();
    }
    placeControls();
}

void DeviceListView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    // Spinner areas that were drawn before the scroll move with the contents, so the next tick
    // repaints them where they are now.
    spinners_.translate(dx, dy);
    placeControls();
}

void DeviceListView::updateGeometries() {
    // Taking the range now makes any pending takeRange do nothing.
    rangeQueued_ = false;
    const int height = viewport()->height();
    const std::int64_t total = offsets_.total();
    verticalScrollBar()->setPageStep(height);
    // The maximum is the total minus the page, clamped to 0…INT32_MAX: 1000 pixels of cards in a
    // 300-pixel view give 0–700, and 200 pixels give 0–0.
    verticalScrollBar()->setRange(
        0, static_cast<int>(std::clamp<std::int64_t>(total - height, 0, INT32_MAX)));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
    verticalScrollBar()->setSingleStep(16);
    placeControls();
}

void DeviceListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The buttons' icons are fetched again when the palette changes.
        readAgain_->setIcon(icon(IconName::refresh));
        menuButton_->setIcon(icon(IconName::ellipsisCircle));
    } else if (event->type() == QEvent::FontChange) {
        cards_->refreshFonts();
        // New fonts change every card's height, so the full layout is run again, deferred to the
        // event loop.
        scheduleDelayedItemsLayout();
    }
}

}  // namespace delver::ui
