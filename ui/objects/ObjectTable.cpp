// The middle pane of the work area: the selected device's objects in a fitted table.
#include "ui/objects/ObjectTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "app/RowProperties.h"
#include "localization/L10nCOV.h"
#include "localization/L10nObjects.h"
#include "localization/L10nPlotter.h"
#include "ui/objects/ObjectTableModel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/PaneTable.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/RowSelection.h"
#include "ui/widgets/TableFitter.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// A table whose right button opens the context menu without touching the selection.
class ObjectTableView : public PaneTableView {
  public:
    using PaneTableView::PaneTableView;

  protected:
    // A right press is consumed before the base view sees it, so neither the selection nor the
    // current index moves. The context menu still arrives through customContextMenuRequested.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            event->accept();
            return;
        }
        PaneTableView::mousePressEvent(event);
    }
};

// The value cell: the value text, then the chart mark of a plotted object and the bolt mark of a
// subscribed one. Tooltips: the value over the text, each mark's help over the mark.
class ValueDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell with no marks paints as usual. Otherwise the marks reserve their width and the text
    // is elided into what remains. For a cell 200 wide with two 12-pixel marks: marksWidth = 2 ×
    // (12 + 4) = 32 and textRoom = 200 − 8 − 32 = 160.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const std::vector<IconName> marks = marksOf(index);
        if (marks.empty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const int markSize = this->markSize(option);
        const int marksWidth = static_cast<int>(marks.size()) * (markSize + spacing);
        const int textRoom = std::max(0, option.rect.width() - 2 * margin - marksWidth);
        const QFontMetrics metrics(shown.font);
        shown.text = metrics.elidedText(shown.text, Qt::ElideRight, textRoom);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
        // The marks start right after the elided text's actual width, not at the cell's right
        // edge, so they follow short values closely.
        int x = option.rect.left() + margin + metrics.horizontalAdvance(shown.text) + spacing;
        const QColor tint = Theme::themeForeground(option.palette);
        for (IconName mark : marks) {
            const QRect place(x, option.rect.center().y() - markSize / 2, markSize, markSize);
            icon(mark, tint).paint(painter, place);
            x += markSize + spacing;
        }
    }

    // This handler repeats paint's geometry, so the spot under the pointer matches what was drawn.
    // It always returns true, so the view's default tooltip never shows here.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const std::vector<IconName> marks = marksOf(index);
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const QFontMetrics metrics(shown.font);
        const int markSize = this->markSize(option);
        const int marksWidth = static_cast<int>(marks.size()) * (markSize + spacing);
        const int textRoom = std::max(0, option.rect.width() - 2 * margin - marksWidth);
        const int textEnd =
            option.rect.left() + margin +
            metrics.horizontalAdvance(metrics.elidedText(shown.text, Qt::ElideRight, textRoom));
        QString tip;
        const int x = event->pos().x();
        if (x <= textEnd) {
            tip = index.data(Qt::ToolTipRole).toString();
        } else {
            // Each mark occupies markSize + spacing pixels after the text. With textEnd 100,
            // spacing 4 and markSize 12, a pointer at x = 120 gives (120 − 100 − 4) / 16 = 1, the
            // second mark.
            const int slot = (x - textEnd - spacing) / (markSize + spacing);
            if (slot >= 0 && slot < static_cast<int>(marks.size())) {
                // The chart mark gets the graph help; the only other mark, the bolt, gets the COV
                // help.
                tip = plainTooltip(marks[static_cast<std::size_t>(slot)] == IconName::chart
                                       ? L10n::Plotter::shownInGraphHelp()
                                       : L10n::COV::subscribedHelp());
            }
        }
        // An empty tip hides any tooltip still showing from a previous position.
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPos(), tip, view);
        }
        return true;
    }

  private:
    // In the text-room arithmetic the margin is taken at both ends, and the marks are placed one
    // margin in from the left.
    static constexpr int margin = 4;
    static constexpr int spacing = 4;

    // The marks come in a fixed order, chart then bolt, which is also the slot order helpEvent
    // decodes.
    static std::vector<IconName> marksOf(const QModelIndex& index) {
        std::vector<IconName> marks;
        if (index.data(ObjectTableModel::plottedRole).toBool()) {
            marks.push_back(IconName::chart);
        }
        if (index.data(ObjectTableModel::covRole).toBool()) {
            marks.push_back(IconName::boltFill);
        }
        return marks;
    }
    // The mark is as tall as a caption2 line but never taller than the row. A 13-pixel font in a
    // 20-pixel row gives 13; in an 11-pixel row, 11. A font height of 0 or less falls back to 10.
    static int markSize(const QStyleOptionViewItem& option) {
        return QFontMetrics(textFont(TextStyle::caption2)).height() > 0
                   ? std::min(QFontMetrics(textFont(TextStyle::caption2)).height(),
                              option.rect.height())
                   : 10;
    }
};

}  // namespace

ObjectTable::ObjectTable(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("objectTable");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    rows_ = new ObjectTableModel(model_, this);
    // The row model needs the palette for its foreground colours; changeEvent passes it on again
    // whenever it changes.
    rows_->setPalette(palette());
    view_ = new ObjectTableView(this);
    view_->setObjectName("objectTableView");
    view_->setModel(rows_);
    setPaneTableLook(*view_);
    setRowPicking(*view_);
    // Tab goes on to the next control; the arrow keys move between the rows.
    view_->setTabKeyNavigation(false);
    view_->setSortingEnabled(false);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate is parented to the view and serves the value column only.
    view_->setItemDelegateForColumn(ObjectTableModel::valueColumn, new ValueDelegate(view_));
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(view_);

    // Seven width triples, one per column of the table, handed to the fitter that sizes the
    // columns to the pane.
    fitter_ = new TableFitter(*view_, {{44, 56, 150},
                                       {44, 60, 90},
                                       {110, 200, 500},
                                       {70, 110, 260},
                                       {44, 60, 120},
                                       {50, 90, 240},
                                       {60, 180, 600}});

    // The hint lives on the viewport so it lies over the rows. It starts with no text; showHint
    // fills it in.
    hint_ = new PaneHint(IconName::serverRack, QString(), view_->viewport());
    hint_->setObjectName("objectTableHint");
    hint_->keepCentred();

    // A menu is built for each request and deleted when exec returns. A null menu means nothing is
    // shown: empty space, or an object whose type has no present value.
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = view_->indexAt(at);
        std::unique_ptr<QMenu> menu(
            contextMenuFor(index.isValid() ? rows_->objectAt(index.row()) : std::nullopt, this));
        if (menu) {
            menu->exec(view_->viewport()->mapToGlobal(at));
        }
    });
    // The getter maps the model's selected object to its row, or −1 when it is absent. The setter
    // maps a row back to its object ID, or to none for −1.
    selection_ = new RowSelection(
        *view_,
        [this] {
            const auto& selected = model_.selectedObjectID();
            return selected ? rows_->rowOf(*selected) : -1;
        },
        [this](int row) {
            model_.setSelectedObjectID(row < 0 ? std::nullopt : rows_->objectAt(row));
        });
    // These signals can change which rows exist, so each one brings a full resync.
    for (auto signal : {&DelverModel::selectedDeviceIDChanged, &DelverModel::filterTextChanged,
                        &DelverModel::plottedChanged}) {
        connect(&model_, signal, this, &ObjectTable::follow);
    }
    // Of the device list only the selected device matters: its rows changed in place are brought
    // in alone, so reading a large device costs each batch, not the whole table.
    connect(&model_, &DelverModel::deviceUpdated, this, &ObjectTable::followDevice);
    // An insertion matters only when it contains the selected device. With the selection at row 5,
    // inserting rows 3–7 resyncs; inserting 8–9 does not.
    connect(&model_, &DelverModel::devicesInserted, this, [this](int first, int last) {
        const auto& selected = model_.selectedDeviceID();
        const auto row = selected ? model_.devices().rowOf(*selected) : std::nullopt;
        if (row && static_cast<int>(*row) >= first && static_cast<int>(*row) <= last) {
            follow();
        }
    });
    // A removal matters only when a device is still selected by ID but its entry is gone.
    connect(&model_, &DelverModel::devicesRemoved, this, [this] {
        if (model_.selectedDeviceID() && model_.selectedDeviceEntry() == nullptr) {
            follow();
        }
    });
    connect(&model_, &DelverModel::selectedObjectIDChanged, selection_, &RowSelection::follow);
    follow();
}

void ObjectTable::follow() {
    // The resync runs inside changeRows, which lets RowSelection keep or restore the highlight
    // across the row changes.
    selection_->changeRows([this] { rows_->sync(); });
    showHint();
}

// `row` indexes the model's device list. Changes to other devices are ignored. A change with
// neither replaced objects nor a row range changes nothing here.
void ObjectTable::followDevice(int row, const DeviceChange& change) {
    const auto& selected = model_.selectedDeviceID();
    if (!selected || model_.devices()[static_cast<std::size_t>(row)].id != *selected) {
        return;
    }
    if (change.objectsReplaced) {
        follow();
    } else if (change.objectRows) {
        // Under a filter a changed value may take the selected row out, or bring it back.
        selection_->changeRows(
            [&] { rows_->syncObjects(change.objectRows->first, change.objectRows->second); });
        showHint();
    }
}

// No selected device takes priority over the filter hint. A device with no objects and no filter
// shows no hint.
void ObjectTable::showHint() {
    if (model_.selectedDeviceEntry() == nullptr) {
        hint_->setHint(IconName::serverRack, qText(L10n::Objects::selectDevice()));
        hint_->show();
    } else if (rows_->rowCount() == 0 && !model_.filterText().empty()) {
        hint_->setHint(IconName::filter, qText(L10n::Objects::noObjectsMatch()));
        hint_->show();
    } else {
        hint_->hide();
    }
}

// Objects whose type has no present value get no menu, so the caller receives null.
QMenu* ObjectTable::contextMenuFor(std::optional<ObjectID> object, QWidget* parent) {
    if (!object || !hasPresentValue(object->type())) {
        return nullptr;
    }
    const ObjectID id = *object;
    auto* menu = new QMenu(parent);
    menu->setObjectName("objectMenu");
    // Both labels reflect the object's state at the moment the menu is built.
    QAction* graph =
        menu->addAction(qText(model_.isPlotted(id) ? L10n::Plotter::removeFromGraphButton()
                                                   : L10n::Plotter::showInGraphButton()));
    graph->setObjectName("graphAction");
    connect(graph, &QAction::triggered, this, [this, id] { model_.togglePlot(id); });
    QAction* cov = menu->addAction(qText(model_.isSubscribed(id) ? L10n::COV::unsubscribeButton()
                                                                 : L10n::COV::subscribeButton()));
    cov->setObjectName("covAction");
    // COV items are disabled while the model is not running. The handler checks again when
    // triggered, since the state can change while the menu is open.
    cov->setEnabled(model_.isRunning());
    connect(cov, &QAction::triggered, this, [this, id] {
        const auto device = model_.selectedDeviceID();
        if (model_.isRunning() && device) {
            // The subscription is flipped against its current state, for the device selected when
            // the item is triggered.
            model_.setSubscription(!model_.isSubscribed(id), id, *device);
        }
    });
    return menu;
}

void ObjectTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The row model stores the new palette and re-announces the foreground colour of every
        // cell.
        rows_->setPalette(palette());
    }
}

}  // namespace delver::ui
