// The card layout of the plotter: a grid of cards with each visible series' newest value and
// sparkline, one of which can be enlarged into a full chart and paged through.
#include "ui/plotter/PlotCards.h"

#include <qcustomplot.h>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "ui/plotter/CardLayout.h"
#include "ui/plotter/FadingSnapshot.h"
#include "ui/plotter/FittedValueLabel.h"
#include "ui/plotter/PlotChart.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/PlotStatistics.h"
#include "ui/plotter/Sparkline.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PlotTexts.h"
#include "ui/widgets/SoftShadow.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

QLabel* plain(QWidget* parent, QFont font) {
    auto* label = new QLabel(parent);
    makePlain(*label);
    label->setFont(font);
    return label;
}

// Changes only what differs: a new palette or text makes Qt lay out and polish again.
void setColour(QLabel& label, QColor colour) {
    if (label.palette().color(QPalette::WindowText) == colour) {
        return;
    }
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

void setTextIfChanged(QLabel& label, const QString& text) {
    if (label.text() != text) {
        label.setText(text);
    }
}

// The rounded surface of both kinds of card.
void drawCardBackground(QPainter& painter, const QRectF& rect, const QPalette& palette,
                        bool elevated) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on whole pixels inside the rectangle, so it is
    // neither blurred across two pixels nor clipped at the widget's edge.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 12, 12);
    // A quaternary wash of the text colour for a grid card; the window itself for the raised one.
    QColor fill = elevated ? palette.color(QPalette::Window)
                           : Theme::withOpacity(palette.color(QPalette::WindowText), 0.1 * 0.45);
    painter.fillPath(shape, fill);
    QColor separator = palette.color(QPalette::WindowText);
    // The outline is the text colour at 0.15 × 0.8 = 0.12 alpha on the enlarged card and at 0.15 ×
    // 0.5 = 0.075 on a grid card.
    separator.setAlphaF(static_cast<float>(0.15 * (elevated ? 0.8 : 0.5)));
    painter.setPen(QPen(separator, 1));
    painter.drawPath(shape);
}

// Grid cards share one cached image of their surface, while the enlarged card is painted afresh
// each time. The cache lives in function statics, so every grid card in the program reads and
// rebuilds the same image.
void paintCardBackground(QWidget& widget, bool elevated) {
    QPainter painter(&widget);
    if (elevated) {
        // The enlarged card changes its size while it moves: drawn as it is.
        drawCardBackground(painter, widget.rect(), widget.palette(), true);
        return;
    }
    // Every grid card has the same size and colours: the rounded surface is drawn once.
    static QImage cached;
    static QRgb cachedText = 0;
    const QPalette palette = widget.palette();
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = widget.size() * ratio;
    const QRgb text = palette.color(QPalette::WindowText).rgba();
    if (cached.size() != pixels || cached.devicePixelRatio() != ratio || cachedText != text) {
        cached = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter onImage(&cached);
        // The image carries the device pixel ratio, so it is drawn in logical coordinates and the
        // painter scales them to pixels.
        drawCardBackground(onImage, QRectF(QPointF(0, 0), QSizeF(widget.size())), palette, false);
        cachedText = text;
    }
    painter.drawImage(QPointF(0, 0), cached);
}

// The paging buttons take no focus. Keyboard focus stays on the overlay, which handles Left, Right
// and Escape itself. The tooltip text doubles as the accessible name.
QToolButton* pagingButton(IconName icon, const std::string& tip, const char* name,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ui::icon(icon));
    button->setToolTip(plainTooltip(tip));
    button->setAccessibleName(QString::fromStdString(tip));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

// The dimming backdrop and the enlarged card, laid over the whole card layout.
class CardOverlay : public QWidget {
  public:
    CardOverlay(PlotCardsView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setObjectName("cardOverlay");
        // Strong focus lets the overlay receive the arrow and Escape keys once `expand` focuses
        // it.
        setFocusPolicy(Qt::StrongFocus);
        setProperty("dimming", dimming_);
    }
    // The backdrop's black follows the card: faint while it is small, full when enlarged.
    void setDimming(double dimming) {
        // Only a new value is stored and repainted. `placeOverlay` calls this on every animation
        // frame, even when nothing changed.
        if (dimming_ != dimming) {
            dimming_ = dimming;
            setProperty("dimming", dimming);
            update();
        }
    }
    // The enlarged card, whose shadow the backdrop carries: the card's own rectangle ends at its
    // rounded edge, and a shadow drawn here costs the card's chart nothing.
    void setCard(QWidget* card) { card_ = card; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The dimming in 0..1 becomes the backdrop's alpha; for example, 0.4 gives lround(102.0) =
        // 102.
        painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(std::lround(dimming_ * 255))));
        if (card_ != nullptr && card_->isVisible()) {
            // A grid card has no shadow: the shadow grows with the card's way out.
            shadow_.paint(painter, card_->geometry(),
                          std::clamp(dimming_ / backdropDimming, 0.0, 1.0));
        }
    }
    // The enlarged card takes its own clicks, so every click that reaches here is the backdrop's.
    void mousePressEvent(QMouseEvent* event) override {
        // The press is accepted so it goes no further than the backdrop. While the card flies
        // home, the overlay is transparent for the mouse and presses reach the grid instead.
        event->accept();
        view_.close();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Keypad arrows carry the keypad modifier, so it is masked out. Any other modifier, such
        // as Shift or Ctrl, sends the key on to the base handler.
        const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (bare && event->key() == Qt::Key_Left) {
            view_.step(-1);
        } else if (bare && event->key() == Qt::Key_Right) {
            view_.step(+1);
        } else if (bare && event->key() == Qt::Key_Escape) {
            view_.close();
        } else {
            QWidget::keyPressEvent(event);
        }
    }

  private:
    PlotCardsView& view_;
    QWidget* card_ = nullptr;
    // Black at 0.25, blurred over 18 and 6 down, under the card's corners of 12.
    SoftShadow shadow_{ShadowShape{12, 18, 6, 0.25}};
    double dimming_ = backdropDimming;
};

}  // namespace

// A series with no points shows an en dash instead of a number.
QString currentValueText(const PlotSeries& series) {
    return series.points.empty() ? QStringLiteral("\u2013")
                                 : formatPlotValue(series.points.back().y);
}

// A fixed-height card laid out as a header row (dot, name taking the spare width, enlarge icon),
// then the large value, which may shrink to 0.6 of its 26-point font, then the sparkline, which
// takes the remaining height, then a statistics line that may shrink to 0.8.
PlotCard::PlotCard(QWidget* parent) : QWidget(parent) {
    setObjectName("plotCard");
    setFixedHeight(CardGrid::cardHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(plainTooltip(L10n::Plotter::enlargeHelp()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    dot_ = new ColourDot(8, ColourDot::Ring::none, this);
    nameLabel_ = plain(this, textFont(TextStyle::callout, false, QFont::Medium));
    nameLabel_->setObjectName("cardName");
    auto* enlarge = new QLabel(this);
    enlarge->setPixmap(
        icon(IconName::enlarge, Theme::secondaryText(palette())).pixmap(QSize(10, 10)));
    header->addWidget(dot_);
    header->addWidget(nameLabel_, 1);
    header->addWidget(enlarge);
    column->addLayout(header);
    value_ = new FittedValueLabel(scaledFont(26, QFont::DemiBold), 0.6,
                                  FittedValueLabel::Look::rounded, this);
    value_->setObjectName("cardValue");
    column->addWidget(value_);
    sparkline_ = new Sparkline(200, this);
    column->addWidget(sparkline_, 1);
    statistics_ = new FittedValueLabel(textFont(TextStyle::caption2, true), 0.8,
                                       FittedValueLabel::Look::plain, this);
    statistics_->setObjectName("cardStatistics");
    // The statistics line keeps the theme's secondary text colour across light and dark palette
    // changes.
    followSecondaryText(*statistics_);
    column->addWidget(statistics_);
}

// Called on every refresh for cards that persist. The guarded setters keep an unchanged card from
// being laid out again.
void PlotCard::show(const PlotSeries& series, const PlotStore& store) {
    name_ = series.name;
    colour_ = seriesColor(series.colorIndex);
    dot_->setColour(colour_);
    const QString name = QString::fromStdString(series.name);
    setTextIfChanged(*nameLabel_,
                     fontMetrics().elidedText(name, Qt::ElideRight, std::max(40, width() - 60)));
    nameLabel_->setAccessibleName(name);
    setTextIfChanged(*value_, currentValueText(series));
    setColour(*value_, colour_);
    sparkline_->show(series, store.xDomain(), store.smoothLines());
    const bool withStatistics = store.showStatistics() && series.statistics.has_value();
    // `isVisibleTo(this)` compares the label's own flag. `isVisible` would read false whenever the
    // card itself is hidden, for example while it is enlarged.
    if (statistics_->isVisibleTo(this) != withStatistics) {
        statistics_->setVisible(withStatistics);
    }
    if (withStatistics) {
        setTextIfChanged(*statistics_, cardStatisticsLine(*series.statistics));
    }
    // The accessible name uses the label's full text, not the shrunk or cut text drawn on screen.
    setAccessibleName(name + ' ' + value_->text());
}

void PlotCard::paintEvent(QPaintEvent*) {
    paintCardBackground(*this, false);
}

void PlotCard::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the card counts. A press dragged off the card and released elsewhere
    // does not enlarge it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(QString::fromStdString(name_));
    }
}

// The enlarged card: a header of dot, name, value (minimum scale 1.0, so it never shrinks and is
// only cut), statistics and the three paging buttons, above a chart that takes the rest of the
// height.
PlotCardDetail::PlotCardDetail(QWidget* parent) : QWidget(parent) {
    setObjectName("plotCardDetail");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    dot_ = new ColourDot(10, ColourDot::Ring::none, this);
    name_ = plain(this, textFont(TextStyle::title3, false, QFont::DemiBold));
    name_->setObjectName("detailName");
    value_ = new FittedValueLabel(scaledFont(30, QFont::DemiBold), 1.0,
                                  FittedValueLabel::Look::rounded, this);
    value_->setObjectName("detailValue");
    statistics_ = new CompactStatistics(false, this);
    header->addWidget(dot_, 0, Qt::AlignVCenter);
    header->addWidget(name_);
    header->addWidget(value_);
    header->addStretch(1);
    header->addWidget(statistics_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    auto* previous = pagingButton(IconName::chevronLeft, L10n::Plotter::previousHelp(),
                                  "cardPreviousButton", this);
    auto* next =
        pagingButton(IconName::chevronRight, L10n::Plotter::nextHelp(), "cardNextButton", this);
    auto* close =
        pagingButton(IconName::xmark, L10n::Plotter::closeHelp(), "cardCloseButton", this);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    header->addLayout(buttons);
    column->addLayout(header);
    chart_ = new PlotChart(5, true, this);
    column->addWidget(chart_, 1);
    connect(previous, &QToolButton::clicked, this, &PlotCardDetail::previousRequested);
    connect(next, &QToolButton::clicked, this, &PlotCardDetail::nextRequested);
    connect(close, &QToolButton::clicked, this, &PlotCardDetail::closeRequested);
}

// Unlike the grid card, this sets every field unconditionally; it runs only for the one series on
// show.
void PlotCardDetail::show(const PlotSeries& series, const PlotStore& store) {
    colour_ = seriesColor(series.colorIndex);
    dot_->setColour(colour_);
    name_->setText(QString::fromStdString(series.name));
    value_->setText(currentValueText(series));
    setColour(*value_, colour_);
    const bool withStatistics = store.showStatistics() && series.statistics.has_value();
    statistics_->setVisible(withStatistics);
    if (withStatistics) {
        statistics_->show(*series.statistics);
    }
    chart_->show({series}, store.xDomain(), store.smoothLines());
    // The chart's area carries a faint wash of the series colour.
    chart_->plot().axisRect()->setBackground(Theme::withOpacity(colour_, 0.03));
}

void PlotCardDetail::paintEvent(QPaintEvent*) {
    paintCardBackground(*this, true);
}

// Presses on the enlarged card are accepted so they never reach the overlay behind it, whose press
// handler closes the card.
void PlotCardDetail::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

PlotCardsView::PlotCardsView(PlotStore& store, QWidget* parent, PlotterMotion motion)
    : QWidget(parent), store_(store), motion_(motion) {
    setObjectName("plotCardsView");
    setFocusPolicy(Qt::ClickFocus);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("cardsScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is not resized by the scroll area. `placeCards` sets its width to the viewport's
    // and its height to the rows it holds, and horizontal scrolling is off.
    scroll_->setWidgetResizable(false);
    grid_ = new QWidget;
    grid_->setObjectName("cardsGrid");
    scroll_->setWidget(grid_);
    scroll_->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);

    // The overlay is a sibling laid over the scroll area. The detail card and both fading
    // snapshots are its children, so they move and hide with it.
    auto* overlay = new CardOverlay(*this, this);
    overlay_ = overlay;
    detail_ = new PlotCardDetail(overlay_);
    overlay->setCard(detail_);
    stepFade_ = new FadingSnapshot(motion_, overlay_);
    stepFade_->setObjectName("cardStepFade");
    leaving_ = new FadingSnapshot(motion_, overlay_);
    leaving_->setObjectName("cardLeaving");
    overlay_->hide();
    // While running, the ticker calls `frame` with the seconds since the last frame, which
    // advances the spring that carries the card between its slot and the enlarged place.
    ticker_ = new FrameTicker(
        motion_, [this](double seconds) { frame(seconds); }, this);
    connect(detail_, &PlotCardDetail::previousRequested, this, [this] { step(-1); });
    connect(detail_, &PlotCardDetail::nextRequested, this, [this] { step(+1); });
    connect(detail_, &PlotCardDetail::closeRequested, this, [this] { close(); });
    refresh();
}

// Rebuilds from the store's visible series: it drops cards of departed series, makes or refreshes
// the rest, updates the enlarged card, handles a shown series that left or came back, then lays
// out the grid and overlay.
void PlotCardsView::refresh() {
    const std::vector<PlotSeries> visible = store_.visibleSeries();
    std::vector<std::string> names;
    names.reserve(visible.size());
    for (const PlotSeries& one : visible) {
        names.push_back(one.name);
    }
    // The comparison includes order, so a reordering alone also counts as a change of names.
    const bool namesChanged = names != names_;
    names_ = names;
    // Cards of series that left are dropped; the others are kept and redrawn in place.
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (!isVisibleName(it->first)) {
            delete it->second;
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PlotSeries& one : visible) {
        // `operator[]` inserts a null entry for a new name, which the next line turns into a card.
        PlotCard*& card = cards_[one.name];
        if (card == nullptr) {
            card = new PlotCard(grid_);
            connect(card, &PlotCard::clicked, this,
                    [this](const QString& name) { expand(name.toStdString()); });
        }
        card->show(one, store_);
        // This holds only while a card is on show and it is this series.
        if (shown_ == one.name) {
            detail_->show(one, store_);
        }
    }
    if (namesChanged) {
        // The detail is grabbed before `placeOverlay` hides it, so the snapshot starts at the
        // spring's present opacity. `collapseIfGone` then sends the spring toward 0, and the
        // snapshot fades with it.
        if (shown_ && !shownLeft_ && !isVisibleName(*shown_)) {
            // Its grid slot is gone: the enlarged card fades out where it stands.
            shownLeft_ = true;
            if (motion_.animated() && detail_->isVisible()) {
                leaving_->setGeometry(detail_->geometry());
                leaving_->hold(detail_->grab(), std::clamp(spring_.position(), 0.0, 1.0));
            }
            stepFade_->drop();
        } else if (shownLeft_ && shown_ && isVisibleName(*shown_)) {
            // Back before its fade ended: it simply stands in the grid again.
            finishClosing();
        }
        // If the enlarged series is gone, it is closed here, which sets the spring's target to 0.
        collapseIfGone(names_);
    }
    placeCards();
    placeOverlay();
}

// Names not in view are ignored. Enlarging the card already enlarged only returns focus to the
// overlay.
void PlotCardsView::expand(const std::string& name) {
    if (!isVisibleName(name)) {
        return;
    }
    if (expanded_ != name) {
        // Another card still on its way (home, or out after its series left) lands at once; this
        // one starts from its own slot.
        if (shown_ && (*shown_ != name || shownLeft_)) {
            expanded_.reset();
            finishClosing();
        }
        expanded_ = name;
        shown_ = name;
        // Without animation the spring lands at once and is already settled, so the ticker does
        // not start.
        spring_.setTarget(1.0);
        if (!motion_.animated()) {
            spring_.jumpTo(1.0);
        }
        if (!spring_.settled()) {
            ticker_->start();
        }
        // The refresh fills the detail card with this series, empties its grid slot and places the
        // overlay at the spring's starting point.
        refresh();
    }
    overlay_->setFocus(Qt::OtherFocusReason);
}

void PlotCardsView::close() {
    if (!expanded_) {
        return;
    }
    // Focus is checked first, because the overlay becomes transparent to the mouse and may stay up
    // while the card flies home. If the overlay held focus, the view takes it back.
    const bool hadFocus = overlay_->hasFocus() || overlay_->isAncestorOf(focusWidget());
    expanded_.reset();
    stepFade_->drop();
    spring_.setTarget(0.0);
    if (!motion_.animated()) {
        spring_.jumpTo(0.0);
    }
    // Without animation the spring has already reached 0, so closing finishes now. Otherwise
    // `frame` finishes it when the spring settles.
    if (spring_.settled()) {
        finishClosing();
    } else {
        ticker_->start();
    }
    // Until closing finishes, `shown_` still names the card, so its slot stays empty while the
    // card flies back to it.
    placeCards();
    placeOverlay();
    if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
}

// Paging swaps the enlarged card's contents and does not move the spring. A snapshot of the old
// contents fades out over the new ones, and the refresh then shows the next series and moves the
// empty slot to it.
void PlotCardsView::step(int delta) {
    const auto next = steppedCard(names_, expanded_, delta);
    if (!next || next == expanded_) {
        return;
    }
    if (motion_.animated() && detail_->isVisible()) {
        stepFade_->setGeometry(detail_->geometry());
        stepFade_->fadeOut(detail_->grab(), 0.2);
    }
    expanded_ = next;
    shown_ = next;
    refresh();
}

void PlotCardsView::collapseIfGone(const std::vector<std::string>& names) {
    if (expanded_ && std::find(names.begin(), names.end(), *expanded_) == names.end()) {
        close();
    }
}

// On each frame the spring advances and the overlay follows it. When the spring settles after a
// close, `finishClosing` drops the shown card and `placeCards` puts it back in its slot.
void PlotCardsView::frame(double seconds) {
    spring_.advance(seconds);
    if (spring_.settled()) {
        ticker_->stop();
        if (!expanded_) {
            finishClosing();
            placeCards();
        }
    }
    placeOverlay();
}

// The spring is reset to 0 so the next card enlarged starts from its own slot. Both snapshots are
// dropped, and the overlay hides on the next `placeOverlay`.
void PlotCardsView::finishClosing() {
    ticker_->stop();
    shown_.reset();
    shownLeft_ = false;
    stepFade_->drop();
    leaving_->drop();
    spring_.jumpTo(0.0);
}

bool PlotCardsView::isVisibleName(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

// The slot is in the view's coordinates, including the scroll offset. A series with no card gets
// the enlarged rectangle itself, so the card has no distance to travel.
QRect PlotCardsView::slotOf(const std::string& name) const {
    const auto found = cards_.find(name);
    if (found == cards_.end()) {
        return rect().adjusted(14, 14, -14, -14);
    }
    const QWidget& card = *found->second;
    return QRect(grid_->mapTo(this, card.pos()), card.size());
}

void PlotCardsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    placeCards();
    placeOverlay();
}

// Lays out `cardGridFor`'s columns, centred in the viewport but never closer to its edge than the
// margin. For example, with 3 columns of 200 and a spacing of 10, `used` is 620, and a 700-wide
// viewport starts the grid at 40 unless the margin is larger.
void PlotCardsView::placeCards() {
    const int width = scroll_->viewport()->width();
    const CardGrid grid = cardGridFor(width);
    const int used = grid.columns * grid.cardWidth + (grid.columns - 1) * CardGrid::spacing;
    const int left = std::max(CardGrid::margin, (width - used) / 2);
    // The index counts only names that have a card, so a name without one leaves no gap in the
    // grid.
    int index = 0;
    for (const std::string& name : names_) {
        const auto found = cards_.find(name);
        if (found == cards_.end()) {
            continue;
        }
        PlotCard* card = found->second;
        const int row = index / grid.columns;
        const int column = index % grid.columns;
        card->setGeometry(left + column * (grid.cardWidth + CardGrid::spacing),
                          CardGrid::margin + row * (CardGrid::cardHeight + CardGrid::spacing),
                          grid.cardWidth, CardGrid::cardHeight);
        // The slot of the card on show stays empty, so the others keep their places.
        const bool inGrid = shown_ != name;
        if (card->isVisibleTo(grid_) != inGrid) {
            card->setVisible(inGrid);
        }
        ++index;
    }
    // Rows round up, so 7 names in 3 columns give 3 rows, and the grid's height is two margins, 3
    // card heights and 2 spacings.
    const int rows = (static_cast<int>(names_.size()) + grid.columns - 1) / grid.columns;
    grid_->resize(width, 2 * CardGrid::margin + rows * CardGrid::cardHeight +
                             std::max(0, rows - 1) * CardGrid::spacing);
}

// The overlay covers the whole view and is visible only while a card is on show, including its
// flight home.
void PlotCardsView::placeOverlay() {
    overlay_->setGeometry(rect());
    const bool shown = shown_.has_value();
    if (shown != overlay_->isVisible()) {
        overlay_->setVisible(shown);
    }
    if (!shown) {
        return;
    }
    const double progress = spring_.position();
    static_cast<CardOverlay*>(overlay_)->setDimming(backdropOpacity(progress));
    // On its way home the layer lets clicks through to the grid.
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents, !expanded_.has_value());
    // When the shown series has left, the detail stays hidden and only its snapshot fades with the
    // spring's position as the spring falls to 0.
    if (shownLeft_) {
        detail_->hide();
        leaving_->setOpacity(std::clamp(progress, 0.0, 1.0));
    } else {
        // `cardFlightRect` places the card between its grid slot and the view inset by 14,
        // according to the spring's progress. The step-fade snapshot follows it, so the fade stays
        // over the card as it moves.
        const QRect place =
            cardFlightRect(slotOf(*shown_), rect().adjusted(14, 14, -14, -14), progress);
        if (detail_->geometry() != place) {
            detail_->setGeometry(place);
        }
        detail_->setVisible(true);
        stepFade_->setGeometry(place);
    }
    // The overlay is kept above the scroll area and the cards within it.
    overlay_->raise();
}

}  // namespace delver::ui
