// The plotter pane: a header with the legend and the pause, options and clear buttons over one
// of four contents (empty state, shared chart, stacked rows, cards) drawn from the plot store.
#include "ui/plotter/PlotterPane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "ui/plotter/CardLayout.h"
#include "ui/plotter/FadingSnapshot.h"
#include "ui/plotter/LegendStrip.h"
#include "ui/plotter/PlotCards.h"
#include "ui/plotter/PlotChart.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/PlotStatistics.h"
#include "ui/plotter/PlotterOptions.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/InlineMarkdown.h"
#include "ui/widgets/PlotTexts.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// The space between the value labels of the shared chart and the statistics table beside them.
constexpr int tableGap = 8;

// An auto-raised tool button with 14 × 14 icons and a visible focus ring, as each header button
// uses.
QToolButton* headerButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(QSize(14, 14));
    showFocusRing(*button);
    return button;
}

QLabel* secondaryLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    followSecondaryText(*label);
    return label;
}

// The header bar on the bars' own colour: opaque, so the backdrop behind the pane never shows
// through the legend.
class HeaderBar : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // The whole widget is filled with the window colour. That fill is what keeps the bar opaque.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

// A rounded panel behind the flat-lines hint.
class HintPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The rect is inset by half a pixel on each side and the corners are rounded with radius
        // 7.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        QColor fill = palette().color(QPalette::Window);
        // The fill is 90 % opaque, so the chart stays faintly visible under the hint.
        fill.setAlphaF(0.9f);
        painter.fillPath(shape, fill);
    }
};

// The shared chart's page: lays its overlays over the chart at each resize. The band above the
// chart has the header's colour, so the pane is opaque from its top edge down to the chart.
class SharedPage : public QWidget {
  public:
    SharedPage(std::function<void()> placeOverlays, QWidget* parent)
        : QWidget(parent), placeOverlays_(std::move(placeOverlays)) {}

  protected:
    // Overlays are placed after the base resize, so placeOverlays() reads the page's new size.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeOverlays_();
    }
    void paintEvent(QPaintEvent*) override {
        // The band's height is the layout's top margin, 12 as set in buildSharedPage().
        const int chartTop = layout() != nullptr ? layout()->contentsMargins().top() : 0;
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), chartTop), palette().color(QPalette::Window));
    }

  private:
    std::function<void()> placeOverlays_;
};

// The stacked rows' scroll area: sizes its rows at each resize.
class StackedScroll : public QScrollArea {
  public:
    StackedScroll(std::function<void()> placeRows, QWidget* parent)
        : QScrollArea(parent), placeRows_(std::move(placeRows)) {}

  protected:
    // Rows are placed after the base resize, so placeStackedRows() reads the new height and
    // viewport width.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        placeRows_();
    }

  private:
    std::function<void()> placeRows_;
};

}  // namespace

// The content pages are added in this order: empty state, shared chart, stacked rows and cards.
// layoutFade_ is a child of the pane created after content_, so as the later sibling it is drawn
// above the content.
PlotterPane::PlotterPane(PlotStore& store, QWidget* parent, PlotterMotion motion)
    : QWidget(parent), store_(store), motion_(motion) {
    setObjectName("plotterPane");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(*column);
    column->addWidget(divider(this));

    content_ = new QStackedWidget(this);
    content_->setObjectName("plotterContent");
    empty_ = buildEmptyState();
    content_->addWidget(empty_);
    shared_ = buildSharedPage();
    content_->addWidget(shared_);
    // The rows widget is not resizable by the scroll area; placeStackedRows() sets its size
    // itself.
    stacked_ = new StackedScroll([this] { placeStackedRows(); }, this);
    stacked_->setObjectName("plotterStacked");
    stacked_->setFrameShape(QFrame::NoFrame);
    stacked_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stacked_->setWidgetResizable(false);
    // Created with no parent; setWidget() gives it to the scroll area, which then owns it.
    stackedRows_ = new QWidget;
    stackedRows_->setObjectName("stackedRows");
    stacked_->setWidget(stackedRows_);
    content_->addWidget(stacked_);
    cardsHolder_ = new QWidget(this);
    cardsHolder_->setObjectName("plotterCards");
    auto* cardsLayout = new QVBoxLayout(cardsHolder_);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(cardsHolder_);
    column->addWidget(content_, 1);
    layoutFade_ = new FadingSnapshot(motion_, this);
    layoutFade_->setObjectName("layoutFade");

    // Every one of these signals only schedules a refresh, so several store changes in one pass of
    // the event loop lead to a single refresh.
    for (const auto signal : {&PlotStore::seriesChanged, &PlotStore::latestSampleChanged,
                              &PlotStore::hiddenChanged, &PlotStore::pausedChanged,
                              &PlotStore::smoothLinesChanged, &PlotStore::showStatisticsChanged,
                              &PlotStore::layoutChanged, &PlotStore::windowSizeChanged}) {
        connect(&store_, signal, this, &PlotterPane::scheduleRefresh);
    }
    // The first refresh runs at once, so the pane starts with the right content page showing.
    refresh();
}

PlotterPane::~PlotterPane() = default;

void PlotterPane::buildHeader(QVBoxLayout& column) {
    auto* header = new HeaderBar(this);
    header->setObjectName("plotterHeader");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);

    legend_ = new LegendStrip(header);
    // The legend only asks the store to toggle; the new legend comes back through hiddenChanged
    // and refresh().
    connect(legend_, &LegendStrip::toggled, this,
            [this](const std::string& name) { store_.toggleHidden(name); });
    row->addWidget(legend_, 1);

    paused_ = new QLabel(qText(L10n::Plotter::paused()), header);
    paused_->setObjectName("plotterPausedLabel");
    makePlain(*paused_);
    paused_->setFont(textFont(TextStyle::caption, false, QFont::Medium));
    followTextColour(*paused_, Theme::orange);
    row->addWidget(paused_);

    options_ = headerButton("plotterOptionsButton", header);
    options_->setIcon(icon(IconName::sliders));
    options_->setToolTip(plainTooltip(L10n::Plotter::optionsHelp()));
    options_->setAccessibleName(qText(L10n::Plotter::options()));
    row->addWidget(options_);
    // The popover is given a factory that builds PlotterOptions on the store under the parent it
    // supplies.
    popover_ = new Popover(*options_, Popover::Edge::below,
                           [this](QWidget* parent) { return new PlotterOptions(store_, parent); });
    connect(options_, &QToolButton::clicked, popover_, &Popover::toggle);

    pause_ = headerButton("plotterPauseButton", header);
    // Only the store is flipped here; the icon, tip and paused label change in refresh(), after
    // pausedChanged.
    connect(pause_, &QToolButton::clicked, this, [this] { store_.setPaused(!store_.paused()); });
    row->addWidget(pause_);

    clear_ = headerButton("plotterClearButton", header);
    clear_->setIcon(icon(IconName::trash));
    clear_->setToolTip(plainTooltip(L10n::Plotter::clearGraphButton()));
    clear_->setAccessibleName(qText(L10n::Plotter::clearGraphButton()));
    connect(clear_, &QToolButton::clicked, this, [this] { store_.clear(); });
    row->addWidget(clear_);
    column.addWidget(header);
}

QWidget* PlotterPane::buildEmptyState() {
    auto* page = new QWidget(this);
    page->setObjectName("plotterEmpty");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addStretch(1);
    auto* symbol = new QLabel(page);
    symbol->setObjectName("plotterEmptySymbol");
    // The symbol is square, its side the line height of scaledFont(26).
    const int side = QFontMetrics(scaledFont(26)).height();
    symbol->setPixmap(icon(IconName::chart, Theme::secondaryText(palette())).pixmap(side, side));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    auto* title = new QLabel(qText(L10n::Plotter::emptyTitle()), page);
    title->setObjectName("plotterEmptyTitle");
    makePlain(*title);
    title->setFont(textFont(TextStyle::headline));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // A localized text with bold command names; the renderer escapes every character of it.
    auto* hint = secondaryLabel(page);
    hint->setObjectName("plotterEmptyText");
    // Rich text, because the Markdown is turned into HTML for the bold command names.
    hint->setTextFormat(Qt::RichText);
    hint->setText(inlineMarkdownHtml(qText(L10n::Plotter::emptyText())));
    hint->setFont(textFont(TextStyle::callout));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);
    return page;
}

QWidget* PlotterPane::buildSharedPage() {
    auto* page = new SharedPage([this] { placeOverlays(); }, this);
    page->setObjectName("plotterShared");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    // The hint and the statistics table below are children of this page but stay out of its
    // layout: placeOverlays() moves them by hand, over the chart.
    sharedChart_ = new PlotChart(5, true, page);
    sharedChart_->setObjectName("sharedChart");
    layout->addWidget(sharedChart_);

    hint_ = new HintPanel(page);
    hint_->setObjectName("flatLinesHint");
    auto* hintRow = new QHBoxLayout(hint_);
    hintRow->setContentsMargins(10, 6, 10, 6);
    hintRow->setSpacing(8);
    auto* symbol = new QLabel(hint_);
    const int side = QFontMetrics(textFont(TextStyle::caption)).height();
    symbol->setPixmap(icon(IconName::flatLines, Theme::orange(palette())).pixmap(side, side));
    hintRow->addWidget(symbol);
    auto* note = new QLabel(qText(L10n::Plotter::flatLinesNote()), hint_);
    makePlain(*note);
    note->setFont(textFont(TextStyle::caption));
    hintRow->addWidget(note);
    hintButton_ = new QPushButton(hint_);
    hintButton_->setObjectName("flatLinesButton");
    hintButton_->setFont(textFont(TextStyle::caption));
    // The button's text, the layout the hint switches to, is set in refreshShared().
    connect(hintButton_, &QPushButton::clicked, this, &PlotterPane::switchLayoutFromHint);
    hintRow->addWidget(hintButton_);

    statisticsTable_ = new StatisticsTable(page);
    // The table can grow wider when other rows come into view, so the overlays and the chart's
    // trailing room are placed again.
    connect(statisticsTable_, &StatisticsTable::rowsMoved, this, &PlotterPane::placeOverlays);
    return page;
}

// Coalesces refreshes: the flag stays set from the first request until the queued call runs. For
// example, seriesChanged followed by latestSampleChanged in the same pass leads to one refresh.
void PlotterPane::scheduleRefresh() {
    if (refreshQueued_) {
        return;
    }
    refreshQueued_ = true;
    // A queued call runs on a later pass of the event loop. Because the pane is its context
    // object, the call is dropped if the pane is deleted before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void PlotterPane::refresh() {
    refreshLegend();
    const bool paused = store_.paused();
    paused_->setVisible(paused);
    pause_->setIcon(paused ? icon(IconName::play) : icon(IconName::pause));
    const std::string tip = paused ? L10n::Plotter::resumeButton() : L10n::Plotter::pauseButton();
    pause_->setToolTip(plainTooltip(tip));
    pause_->setAccessibleName(qText(tip));

    // The first rule that holds chooses the content.
    QWidget* chosen = nullptr;
    // For example, no series shows the empty state even when the cards layout is chosen. Stacked
    // with only one visible series falls back to the shared chart.
    if (store_.series().empty()) {
        chosen = empty_;
    } else if (store_.layout() == PlotLayout::cards) {
        chosen = cardsHolder_;
    } else if (store_.layout() == PlotLayout::stacked && store_.visibleSeries().size() >= 2) {
        chosen = stacked_;
    } else {
        chosen = shared_;
    }
    // The card view starts with no card enlarged each time the card layout is shown.
    showCards(chosen == cardsHolder_);
    if (chosen == shared_) {
        refreshShared();
    } else if (chosen == stacked_) {
        refreshStacked();
    } else if (chosen == cardsHolder_) {
        cards_->refresh();
    }
    // The page is switched only when it changes, so a refresh with the same content leaves any
    // running fade alone.
    if (content_->currentWidget() != chosen) {
        // A content change of its own is not animated: a picture of older content goes at once.
        layoutFade_->drop();
        content_->setCurrentWidget(chosen);
    }
}

void PlotterPane::switchLayoutFromHint() {
    // Fewer than four visible series go to stacked, four or more to cards: the same rule that
    // names the hint's button in refreshShared().
    const PlotLayout target =
        store_.visibleSeries().size() < 4 ? PlotLayout::stacked : PlotLayout::cards;
    // With no animation, or with the content not on screen, the layout is only set; the queued
    // refresh shows it.
    if (!motion_.animated() || !content_->isVisible()) {
        store_.setLayout(target);
        return;
    }
    // The old content is grabbed before the store changes, while it is still on screen.
    const QPixmap before = content_->grab();
    store_.setLayout(target);
    // The new content now, so the picture of the old one fades out over it.
    refresh();
    // The fading picture covers exactly the content area, below the header and the divider.
    layoutFade_->setGeometry(content_->geometry());
    layoutFade_->fadeOut(before, 0.25);
}

QWidget* PlotterPane::currentContent() const {
    return content_->currentWidget();
}

void PlotterPane::refreshLegend() {
    legend_->show(store_.series(), store_.hidden());
}

void PlotterPane::refreshShared() {
    const std::vector<PlotSeries> visible = store_.visibleSeries();
    sharedChart_->show(visible, store_.xDomain(), store_.smoothLines());
    // The flat-lines hint shows only while the store reports differing ranges.
    hint_->setVisible(store_.rangesDiffer());
    hintButton_->setText(qText(L10n::Plotter::layoutName(
        rawText(visible.size() < 4 ? PlotLayout::stacked : PlotLayout::cards))));
    // The table gets rows only while statistics are on; otherwise it is just hidden.
    statisticsTable_->setVisible(store_.showStatistics());
    if (store_.showStatistics()) {
        statisticsTable_->show(visible);
    }
    // Placement comes last, since it depends on the table's new rows and on whether the hint is
    // visible.
    placeOverlays();
}

void PlotterPane::placeOverlays() {
    // Nothing is placed until the shared page's overlays exist.
    if (hint_ == nullptr) {
        return;
    }
    // Chart padding 12, then the hint's own 56 leading and 14 top.
    hint_->adjustSize();
    // These work out to x 68, y 26 on the shared page.
    hint_->move(12 + 56, 12 + 14);
    hint_->raise();
    // The table stands beside the plot area, after the value labels, in room the chart keeps
    // free for it: the newest samples on the trailing side are never under it. It takes the
    // whole rows that fit between 14 from the top and the chart's foot.
    int room = 0;
    if (store_.showStatistics()) {
        // For example, a page 300 high gives the table 300 − 38 = 262 of height.
        statisticsTable_->fitHeight(shared_->height() - 12 - 14 - 12);
        // The table is hidden when not even one row fits.
        statisticsTable_->setVisible(!statisticsTable_->shownRowNames().empty());
        // isVisibleTo(shared_) and not isVisible(), so placement is right even while another
        // content page is current.
        if (statisticsTable_->isVisibleTo(shared_)) {
            room = statisticsTable_->width() + tableGap;
            // Kept 12 from the trailing edge: on a page 600 wide, a table 150 wide goes to x 438
            // and keeps 158 free on the chart.
            statisticsTable_->move(shared_->width() - 12 - statisticsTable_->width(), 12 + 14);
            statisticsTable_->raise();
        }
    }
    // A room of 0, with statistics off or no row fitting, gives the plot its full width.
    sharedChart_->setTrailingRoom(room);
}

void PlotterPane::refreshStacked() {
    const std::vector<PlotSeries> visible = store_.visibleSeries();
    std::vector<std::string> names;
    for (const PlotSeries& one : visible) {
        names.push_back(one.name);
    }
    // Rows are rebuilt only when the visible names or their order change; otherwise the widgets
    // are kept and only their values, colours and charts are updated.
    if (names != stackedNames_) {
        for (StackedRow& row : rows_) {
            // Deleting a row widget deletes its dot, labels, chart and divider with it.
            delete row.row;
        }
        rows_.clear();
        stackedNames_ = names;
        for (std::size_t i = 0; i < visible.size(); ++i) {
            StackedRow row;
            row.row = new QWidget(stackedRows_);
            row.row->setObjectName("stackedRow");
            auto* column = new QVBoxLayout(row.row);
            column->setContentsMargins(12, 6, 12, 6);
            column->setSpacing(2);
            auto* labelLine = new QHBoxLayout;
            labelLine->setContentsMargins(0, 0, 60, 0);
            labelLine->setSpacing(5);
            row.dot = new ColourDot(7, ColourDot::Ring::none, row.row);
            labelLine->addWidget(row.dot);
            auto* name = new QLabel(QString::fromStdString(visible[i].name), row.row);
            makePlain(*name);
            name->setFont(textFont(TextStyle::caption, false, QFont::Medium));
            labelLine->addWidget(name);
            labelLine->addSpacing(8);
            labelLine->addStretch(1);
            row.statistics = new CompactStatistics(true, row.row);
            labelLine->addWidget(row.statistics);
            column->addLayout(labelLine);
            // Only the last row gets true for the second argument, the same value the shared chart
            // gets.
            row.chart = new PlotChart(3, i + 1 == visible.size(), row.row);
            column->addWidget(row.chart, 1);
            row.row->show();
            // A divider goes between rows, never after the last one.
            if (i + 1 < visible.size()) {
                column->addWidget(divider(row.row));
            }
            rows_.push_back(row);
        }
    }
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // A series that left and came back under its name, or one made again after Clear graph,
        // has a colour of its own: the row takes it like every other view.
        rows_[i].dot->setColour(seriesColor(visible[i].colorIndex));
        // A row shows statistics only when the store's toggle is on and its series has a value.
        const bool withStatistics = store_.showStatistics() && visible[i].statistics.has_value();
        rows_[i].statistics->setVisible(withStatistics);
        if (withStatistics) {
            rows_[i].statistics->show(*visible[i].statistics);
        }
        // Each row's chart gets its one series with the store's common x domain, so the rows line
        // up in time.
        rows_[i].chart->show({visible[i]}, store_.xDomain(), store_.smoothLines());
    }
    placeStackedRows();
}

void PlotterPane::placeStackedRows() {
    // Nothing to place before the stacked rows are built.
    if (rows_.empty()) {
        return;
    }
    const int height = stacked_->height();
    // stackedRowsFor() gives the row height and whether the rows overflow the area; the vertical
    // scroll bar is allowed only in that case.
    const StackedRows geometry = stackedRowsFor(height, static_cast<int>(rows_.size()));
    stacked_->setVerticalScrollBarPolicy(geometry.scrolls ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
    const int width = stacked_->viewport()->width();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Rows sit one under another: with rows 120 high, the third row starts at y 240.
        rows_[i].row->setGeometry(0, static_cast<int>(i) * geometry.rowHeight, width,
                                  geometry.rowHeight);
    }
    // When scrolling, the rows widget is exactly as tall as all its rows, so the scroll range fits
    // them. Otherwise it is at least the area's height.
    stackedRows_->resize(
        width, geometry.scrolls
                   ? static_cast<int>(rows_.size()) * geometry.rowHeight
                   : std::max(height, static_cast<int>(rows_.size()) * geometry.rowHeight));
}

void PlotterPane::showCards(bool shown) {
    // The cards view is built on first showing and deleted on leaving, so each return starts a
    // fresh view.
    if (shown && cards_ == nullptr) {
        cards_ = new PlotCardsView(store_, cardsHolder_, motion_);
        cardsHolder_->layout()->addWidget(cards_);
    } else if (!shown && cards_ != nullptr) {
        delete cards_;
        cards_ = nullptr;
    }
}

void PlotterPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // In a split, the handle above the pane is its top edge: it takes the header's colour too.
    if (auto* split = qobject_cast<QSplitter*>(parentWidget())) {
        const int index = split->indexOf(this);
        // The handle at index 0 is never shown by QSplitter, so only a pane after the first widget
        // has a handle above it.
        if (index > 0) {
            split->handle(index)->setAutoFillBackground(true);
        }
    }
}

void PlotterPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A picture of the old size would no longer fit the content.
    layoutFade_->drop();
    // Overlays are placed again for the new size.
    placeOverlays();
}

}  // namespace delver::ui
