// The plotter's legend: one chip per series that shows or hides its line, in a strip that shows
// whole chips only and says how many lines are out of view.
#include "ui/plotter/LegendStrip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/widgets/PlotTexts.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

constexpr int chipSpacing = 6;

// The capsule under every chip, dimmed for a hidden line, with the keyboard's ring inside its
// edge while it has the focus.
void paintCapsule(QPainter& painter, const QToolButton& chip, double opacity) {
    const QRectF box = QRectF(chip.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule,
                     Theme::withOpacity(chip.palette().color(QPalette::WindowText), 0.1 * opacity));
    if (chip.hasFocus()) {
        const QRectF inner = QRectF(chip.rect()).adjusted(1, 1, -1, -1);
        QPainterPath ring;
        ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        painter.strokePath(ring, QPen(Theme::themeForeground(chip.palette()), 2.0));
    }
}

// One legend entry: a dot in the series colour, the name and the newest value on a capsule,
// dimmed while the series is hidden.
class LegendChip : public QToolButton {
  public:
    explicit LegendChip(QWidget* parent) : QToolButton(parent) {
        setToolTip(plainTooltip(L10n::Plotter::legendHelp()));
        setFont(textFont(TextStyle::caption));
        setCursor(Qt::PointingHandCursor);
    }

    void show(const PlotSeries& series, bool hidden) {
        name_ = QString::fromStdString(series.name);
        value_ = series.points.empty() ? QString() : formatPlotValue(series.points.back().y);
        colour_ = seriesColor(series.colorIndex);
        hidden_ = hidden;
        setProperty("seriesName", name_);
        setProperty("seriesHidden", hidden);
        setAccessibleName(value_.isEmpty() ? name_ : name_ + ' ' + value_);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const QFontMetrics digits(textFont(TextStyle::caption, true));
        int width = 8 + 8 + 5 + metrics.horizontalAdvance(name_) + 8;
        if (!value_.isEmpty()) {
            width += 5 + digits.horizontalAdvance(value_);
        }
        return {width, metrics.height() + 6};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(hidden_ ? 0.45 : 1.0);
        paintCapsule(painter, *this, hidden_ ? 0.3 : 1.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        const double middle = QRectF(rect()).center().y();
        painter.drawEllipse(QRectF(8, middle - 4, 8, 8));
        const QFontMetrics metrics(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const int nameX = 8 + 8 + 5;
        painter.drawText(QRect(nameX, 0, metrics.horizontalAdvance(name_) + 1, height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name_);
        if (!value_.isEmpty()) {
            painter.setPen(Theme::secondaryText(palette()));
            painter.setFont(textFont(TextStyle::caption, true));
            painter.drawText(QRect(nameX + metrics.horizontalAdvance(name_) + 5, 0,
                                   width() - nameX - metrics.horizontalAdvance(name_), height()),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, value_);
        }
    }

  private:
    QString name_;
    QString value_;
    QColor colour_;
    bool hidden_ = false;
};

// "6 more lines" on a capsule like the chips', in the secondary colour.
class MoreChip : public QToolButton {
  public:
    explicit MoreChip(QWidget* parent) : QToolButton(parent) {
        setObjectName("legendMore");
        setFont(textFont(TextStyle::caption));
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {8 + metrics.horizontalAdvance(text()) + 8, metrics.height() + 6};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCapsule(painter, *this, 0.5);
        painter.setPen(Theme::secondaryText(palette()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

QString moreText(std::size_t chips) {
    return qText(L10n::Plotter::moreLines(static_cast<std::int64_t>(chips)));
}

}  // namespace

LegendStrip::LegendStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("plotterLegend");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every chip the store can need, made now so that Tab reaches them in their order, before
    // the buttons after the strip.
    for (std::size_t i = 0; i < PlotStore::maxSeries; ++i) {
        addChip();
    }
    more_ = new MoreChip(this);
    more_->hide();
    connect(more_, &QToolButton::clicked, this, [this] {
        // On to the chips after those in view; after the last, back to the first.
        first_ = first_ + shown_ < count_ ? first_ + std::max<std::size_t>(shown_, 1) : 0;
        place();
    });
}

void LegendStrip::addChip() {
    auto* chip = new LegendChip(this);
    chip->hide();
    connect(chip, &QToolButton::clicked, this,
            [this, chip] { emit toggled(chip->property("seriesName").toString().toStdString()); });
    chip->installEventFilter(this);
    chips_.push_back(chip);
}

QSize LegendStrip::sizeHint() const {
    return {0, QFontMetrics(textFont(TextStyle::caption)).height() + 8};
}

QSize LegendStrip::minimumSizeHint() const {
    return sizeHint();
}

void LegendStrip::show(const std::vector<PlotSeries>& series, const std::set<std::string>& hidden) {
    while (chips_.size() < series.size()) {
        addChip();
    }
    count_ = series.size();
    // Only a chip that stands for a series goes by the chips' name.
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        chips_[i]->setObjectName(i < count_ ? "legendChip" : "");
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        static_cast<LegendChip*>(chips_[i])->show(series[i], hidden.count(series[i].name) > 0);
    }
    place();
}

std::vector<QToolButton*> LegendStrip::shownChips() const {
    return {chips_.begin() + static_cast<std::ptrdiff_t>(first_),
            chips_.begin() + static_cast<std::ptrdiff_t>(first_ + shown_)};
}

std::size_t LegendStrip::fittingFrom(std::size_t first) const {
    const int room = width();
    std::size_t fitting = 0;
    int used = 0;
    for (std::size_t i = first; i < count_; ++i) {
        used += (i > first ? chipSpacing : 0) + chips_[i]->sizeHint().width();
        if (used > room) {
            break;
        }
        ++fitting;
    }
    if (first + fitting == count_ && first == 0) {
        return fitting;
    }
    // Room for the chip that tells of the rest: the chips before it give way one by one.
    while (fitting > 0) {
        int width = 0;
        for (std::size_t i = first; i < first + fitting; ++i) {
            width += chips_[i]->sizeHint().width() + chipSpacing;
        }
        QFontMetrics metrics(more_->font());
        width += 16 + metrics.horizontalAdvance(moreText(count_ - fitting));
        if (width <= room) {
            break;
        }
        --fitting;
    }
    return fitting;
}

void LegendStrip::place() {
    first_ = std::min(first_, count_ == 0 ? 0 : count_ - 1);
    shown_ = fittingFrom(first_);
    // At the end, the strip fills its room with the chips before as far as they fit.
    while (first_ > 0 && first_ + shown_ == count_ &&
           fittingFrom(first_ - 1) == count_ - first_ + 1) {
        --first_;
        shown_ = count_ - first_;
    }
    const int height = this->height();
    int x = 0;
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        QToolButton* chip = chips_[i];
        const bool inView = i >= first_ && i < first_ + shown_;
        if (inView) {
            const QSize size = chip->sizeHint();
            chip->setGeometry(x, (height - size.height()) / 2, size.width(), size.height());
            x += size.width() + chipSpacing;
        }
        chip->setVisible(inView);
    }
    const std::size_t outOfView = count_ - shown_;
    if (outOfView == 0) {
        more_->hide();
        return;
    }
    more_->setText(moreText(outOfView));
    const QSize size = more_->sizeHint();
    more_->setGeometry(x, (height - size.height()) / 2, size.width(), size.height());
    more_->show();
}

void LegendStrip::moveBy(std::ptrdiff_t chips) {
    if (count_ == 0) {
        return;
    }
    const auto last = static_cast<std::ptrdiff_t>(count_ - 1);
    first_ = static_cast<std::size_t>(
        std::clamp(static_cast<std::ptrdiff_t>(first_) + chips, std::ptrdiff_t{0}, last));
    place();
}

void LegendStrip::bringIntoView(std::size_t index) {
    if (index < first_) {
        first_ = index;
    } else {
        // The first chip from which this one still fits.
        while (index >= first_ + fittingFrom(first_) && first_ < index) {
            ++first_;
        }
    }
    place();
}

void LegendStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void LegendStrip::wheelEvent(QWheelEvent* event) {
    // Either way of turning, a wheel's notches or a touchpad's small steps and pixels, adds up
    // to whole chips; a turn the other way starts afresh.
    const auto dominant = [](QPoint delta) {
        return std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    };
    const auto gather = [](int& rest, int delta, int perChip) {
        if ((rest < 0 && delta > 0) || (rest > 0 && delta < 0)) {
            rest = 0;
        }
        rest += delta;
        const int chips = rest / perChip;
        rest -= chips * perChip;
        return chips;
    };
    const int perChipPixels = std::max(height(), 1);
    const int chips = !event->pixelDelta().isNull()
                          ? gather(wheelPixels_, dominant(event->pixelDelta()), perChipPixels)
                          : gather(wheelAngle_, dominant(event->angleDelta()), 120);
    moveBy(-chips);
    event->accept();
}

bool LegendStrip::eventFilter(QObject* watched, QEvent* event) {
    const auto found =
        std::find(chips_.begin(), chips_.begin() + static_cast<std::ptrdiff_t>(count_), watched);
    if (found == chips_.begin() + static_cast<std::ptrdiff_t>(count_)) {
        return QWidget::eventFilter(watched, event);
    }
    const auto index = static_cast<std::size_t>(found - chips_.begin());
    if (event->type() == QEvent::FocusIn) {
        bringIntoView(index);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool back = key == Qt::Key_Left;
        if ((back && index > 0) || (key == Qt::Key_Right && index + 1 < count_)) {
            const std::size_t next = back ? index - 1 : index + 1;
            bringIntoView(next);
            chips_[next]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace delver::ui
