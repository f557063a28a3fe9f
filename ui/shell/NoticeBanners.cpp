// The notices above the work area: start problem, no network or no answer, devices not listed and
// a failure, in a strip whose height never changes.
#include "ui/shell/NoticeBanners.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/DelverModel.h"
#include "localization/L10nLog.h"
#include "localization/L10nNotice.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
constexpr int maximumBannerWidth = 620;
// From the strip's right edge, and between two banners' boxes.
constexpr int edgeGap = 10;
constexpr int bannerGap = 8;
// Above and below the boxes in the strip.
constexpr int stripMargin = 8;
// Inside a box, above and below the text.
constexpr int textMargin = 7;
// Room around each banner's box for its shadow: 3 at the sides, 2 above, 5 below (it falls 2).
constexpr int shadowMargin = 3;
constexpr int shadowAbove = shadowMargin - 1;
constexpr int shadowBelow = shadowMargin + 2;
constexpr int shownLines = 2;

// The start of `text` that fits on two lines of `width`: the first line as it wraps, the rest cut
// with "…" on the second. Line breaks of the text are blanks here; the tooltip keeps them.
QString twoLines(const QString& text, const QFont& font, int width) {
    QString flat = text;
    for (QChar& c : flat) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    if (width <= 0) {
        return flat;
    }
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QTextLine> lines;
    while (lines.size() <= shownLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        lines.push_back(line);
    }
    layout.endLayout();
    if (lines.size() <= 1) {
        return flat;
    }
    const QString first = flat.mid(lines[0].textStart(), lines[0].textLength()).trimmed();
    const QString rest = flat.mid(lines[1].textStart()).trimmed();
    return first + QLatin1Char('\n') + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

// The message of a banner: the whole text kept, the two lines that fit shown.
class NoticeText : public QLabel {
  public:
    NoticeText(const QString& text, QWidget* parent) : QLabel(parent), whole_(text) {
        setObjectName("noticeText");
        makePlain(*this);
        // Cut on purpose: the whole message is in the tooltip.
        setProperty("elides", true);
        setToolTip(plainTooltip(text));
        setAccessibleName(text);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The banner's width is the strip's to give; the text takes what is left of it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(0);
        fit();
    }

    const QString& whole() const { return whole_; }
    void setWhole(const QString& text) {
        whole_ = text;
        setToolTip(plainTooltip(text));
        setAccessibleName(text);
        fit();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            fit();
        }
    }

  private:
    void fit() {
        setFixedHeight(shownLines * fontMetrics().lineSpacing());
        const QString shown = twoLines(whole_, font(), contentsRect().width());
        if (shown != text()) {
            setText(shown);
        }
    }

    QString whole_;
};

}  // namespace

NoticeBanner::NoticeBanner(IconName symbol, QColor tint, const QString& text,
                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), symbol_(symbol), tint_(tint) {
    setObjectName("noticeBanner");
    setMaximumWidth(maximumBannerWidth + 2 * shadowMargin);
    setFont(textFont(TextStyle::callout));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12 + shadowMargin, textMargin + shadowAbove, 12 + shadowMargin,
                            textMargin + shadowBelow);
    row->setSpacing(10);
    auto* symbolLabel = new QLabel(this);
    const int side = fontMetrics().height();
    symbolLabel->setPixmap(icon(symbol, tint).pixmap(side, side));
    row->addWidget(symbolLabel, 0, Qt::AlignVCenter);
    text_ = new NoticeText(text, this);
    row->addWidget(text_, 1);
    if (onDismiss) {
        row->addSpacing(8);
        dismiss_ = new QToolButton(this);
        dismiss_->setObjectName("dismissButton");
        dismiss_->setAutoRaise(true);
        dismiss_->setIcon(icon(IconName::xmark, Theme::secondaryText(palette())));
        dismiss_->setToolTip(plainTooltip(L10n::Notice::dismissButton()));
        dismiss_->setAccessibleName(QString::fromStdString(L10n::Notice::dismissButton()));
        connect(dismiss_, &QToolButton::clicked, this, std::move(onDismiss));
        row->addWidget(dismiss_, 0, Qt::AlignVCenter);
    }
}

QString NoticeBanner::text() const {
    return static_cast<const NoticeText*>(text_)->whole();
}

QString NoticeBanner::shownText() const {
    return text_->text();
}

int NoticeBanner::fullHeight() {
    return shadowAbove + textMargin +
           shownLines * QFontMetrics(textFont(TextStyle::callout)).lineSpacing() + textMargin +
           shadowBelow;
}

void NoticeBanner::setText(const QString& text) {
    static_cast<NoticeText*>(text_)->setWhole(text);
}

QRect NoticeBanner::box() const {
    return rect().adjusted(shadowMargin, shadowAbove, -shadowMargin, -shadowBelow);
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow below the box: black at 0.08 spread over a few rings, 2 down.
    const QRectF box =
        QRectF(rect()).adjusted(shadowMargin, shadowAbove, -shadowMargin, -shadowBelow);
    for (int ring = shadowMargin; ring > 0; --ring) {
        QPainterPath halo;
        halo.addRoundedRect(box.adjusted(-ring, -ring + 2, ring, ring + 2), 9.0 + ring, 9.0 + ring);
        painter.fillPath(halo, QColor(0, 0, 0, 20 / shadowMargin));
    }
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9.0, 9.0);
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.setPen(QPen(Theme::withOpacity(tint_, 0.35), 1.0));
    painter.drawPath(shape);
}

NoticeBanners::NoticeBanners(DelverModel& model, QWidget& parent)
    : QWidget(&parent), model_(model) {
    setObjectName("noticeBanners");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    motion_ = new QVariantAnimation(this);
    motion_->setStartValue(0.0);
    motion_->setEndValue(1.0);
    motion_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(motion_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { step(value.toDouble()); });
    connect(motion_, &QVariantAnimation::finished, this, &NoticeBanners::finish);
    for (const auto change :
         {&DelverModel::showNoDevicesHintChanged, &DelverModel::noNetworkChanged,
          &DelverModel::startProblemChanged, &DelverModel::devicesNotListedChanged,
          &DelverModel::problemChanged}) {
        connect(&model_, change, this, &NoticeBanners::rebuild);
    }
    setFixedHeight(stripMargin - shadowAbove + NoticeBanner::fullHeight() - shadowBelow +
                   stripMargin);
    rebuild();
}

bool NoticeBanners::isMoving() const {
    return motion_->state() == QAbstractAnimation::Running;
}

void NoticeBanners::rebuild() {
    struct Wanted {
        // A count that changes stays in its banner; another text is another notice.
        bool updatesInPlace;
        IconName symbol;
        QColor tint;
        std::string text;
        std::function<void()> onDismiss;
    };
    const QPalette& colours = palette();
    std::vector<Wanted> wanted;
    if (const auto& problem = model_.startProblem()) {
        wanted.push_back({false, IconName::networkSlash, Theme::red(colours), *problem, nullptr});
    }
    if (model_.noNetwork()) {
        wanted.push_back({false, IconName::wifiSlash, Theme::orange(colours),
                          L10n::Notice::noNetwork(), nullptr});
    } else if (model_.showNoDevicesHint()) {
        wanted.push_back({false, IconName::warning, Theme::orange(colours),
                          L10n::Notice::noDeviceAnswered(),
                          [this] { model_.setShowNoDevicesHint(false); }});
    }
    if (const std::uint64_t notListed = model_.devicesNotListed(); notListed != 0) {
        wanted.push_back({true, IconName::warning, Theme::orange(colours),
                          L10n::Log::devicesNotListed(notListed),
                          [this] { model_.dismissDevicesNotListed(); }});
    }
    if (const auto& problem = model_.problem()) {
        wanted.push_back({false, IconName::warning, Theme::orange(colours), *problem,
                          [this] { model_.setProblem(std::nullopt); }});
    }

    // Banners that stay keep their place in the order; the others leave; new ones arrive.
    std::vector<NoticeBanner*> staying = shown_;
    std::vector<NoticeBanner*> order;
    for (const Wanted& notice : wanted) {
        const QString text = shownSentence(notice.text);
        const auto same = std::find_if(staying.begin(), staying.end(), [&](NoticeBanner* banner) {
            return (banner->text() == text ||
                    (notice.updatesInPlace && banner->property("inPlace").toBool())) &&
                   banner->tint() == notice.tint &&
                   (banner->dismissButton() != nullptr) == static_cast<bool>(notice.onDismiss);
        });
        if (same != staying.end()) {
            if ((*same)->text() != text) {
                (*same)->setText(text);
            }
            order.push_back(*same);
            staying.erase(same);
            continue;
        }
        auto* banner = new NoticeBanner(notice.symbol, notice.tint, text, notice.onDismiss, this);
        banner->setProperty("arriving", true);
        banner->setProperty("inPlace", notice.updatesInPlace);
        order.push_back(banner);
    }
    // What is left of the old banners leaves.
    for (NoticeBanner* banner : staying) {
        leaving_.push_back(banner);
    }
    shown_ = order;
    place(true);
}

std::vector<QRect> NoticeBanners::targets() const {
    // Side by side against the right edge, each as wide as the limit, or an equal share of the
    // strip where they need more; every box as high as two lines, 8 from the strip's top.
    const int count = static_cast<int>(shown_.size());
    std::vector<QRect> places;
    if (count == 0) {
        return places;
    }
    const int boxes = std::max(count, width() - edgeGap - edgeGap - (count - 1) * bannerGap);
    const int boxWidth = std::min(maximumBannerWidth, boxes / count);
    const int height = NoticeBanner::fullHeight();
    int right = width() - edgeGap;
    places.resize(shown_.size());
    for (int index = count - 1; index >= 0; --index) {
        places[index] = QRect(right - boxWidth - shadowMargin, stripMargin - shadowAbove,
                              boxWidth + 2 * shadowMargin, height);
        right -= boxWidth + bannerGap;
    }
    return places;
}

void NoticeBanners::place(bool animated) {
    const std::vector<QRect> places = targets();
    moves_.clear();
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        NoticeBanner* banner = shown_[index];
        if (banner->property("arriving").toBool()) {
            // Down from the top edge, fading in.
            banner->setProperty("arriving", false);
            QRect above = places[index];
            above.moveBottom(-1);
            banner->setGeometry(above);
            setOpacity(*banner, 0.0);
            banner->show();
        }
        moves_.push_back({banner, banner->geometry(), places[index], opacityOf(*banner), 1.0});
    }
    for (NoticeBanner* banner : leaving_) {
        // Up out of the top edge, fading out.
        QRect above = banner->geometry();
        above.moveBottom(-1);
        moves_.push_back({banner, banner->geometry(), above, opacityOf(*banner), 0.0});
    }
    motion_->stop();
    if (!animated || animationMs_ <= 0) {
        step(1.0);
        finish();
        return;
    }
    motion_->setDuration(animationMs_);
    motion_->start();
}

void NoticeBanners::step(double progress) {
    const auto between = [progress](int a, int b) {
        return a + static_cast<int>(std::lround((b - a) * progress));
    };
    for (const Move& move : moves_) {
        const QRect at(between(move.from.x(), move.to.x()), between(move.from.y(), move.to.y()),
                       between(move.from.width(), move.to.width()),
                       between(move.from.height(), move.to.height()));
        move.banner->setGeometry(at);
        setOpacity(*move.banner, move.fromOpacity + (move.toOpacity - move.fromOpacity) * progress);
    }
}

void NoticeBanners::finish() {
    for (NoticeBanner* banner : leaving_) {
        banner->hide();
        // Later: the banner may be the sender of the click that made it leave.
        banner->deleteLater();
    }
    leaving_.clear();
    moves_.clear();
    for (NoticeBanner* banner : shown_) {
        setOpacity(*banner, 1.0);
    }
}

double NoticeBanners::opacityOf(const NoticeBanner& banner) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(banner.graphicsEffect());
    return effect != nullptr ? effect->opacity() : 1.0;
}

void NoticeBanners::setOpacity(NoticeBanner& banner, double opacity) {
    if (opacity >= 1.0) {
        // Drawn plainly once fully in.
        banner.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(banner.graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(&banner);
        banner.setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void NoticeBanners::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width shares it anew: the banners go to their places at once, or a move under way
    // goes on to the new places.
    if (event->size().width() != event->oldSize().width()) {
        place(isMoving());
    }
}

void NoticeBanners::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Red and orange have their own light and dark shades.
    if (event->type() == QEvent::PaletteChange) {
        rebuild();
    }
}

}  // namespace delver::ui
