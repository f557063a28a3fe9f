// The floating notices over the work area: start problem, no network or no answer, and a failure.
#include "ui/shell/NoticeBanners.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/DelverModel.h"
#include "localization/L10nNotice.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
constexpr int maximumBannerWidth = 620;
constexpr int edgeGap = 10;
// Room around each banner's box for its shadow.
constexpr int shadowMargin = 3;
}  // namespace

NoticeBanner::NoticeBanner(IconName symbol, QColor tint, const QString& text,
                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), symbol_(symbol), tint_(tint) {
    setObjectName("noticeBanner");
    setMaximumWidth(maximumBannerWidth + 2 * shadowMargin);
    setFont(textFont(TextStyle::callout));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12 + shadowMargin, 9 + shadowMargin - 1, 12 + shadowMargin,
                            9 + shadowMargin + 2);
    row->setSpacing(10);
    auto* symbolLabel = new QLabel(this);
    const int side = fontMetrics().height();
    symbolLabel->setPixmap(icon(symbol, tint).pixmap(side, side));
    row->addWidget(symbolLabel, 0, Qt::AlignTop);
    text_ = new QLabel(text, this);
    text_->setObjectName("noticeText");
    makePlain(*text_);
    text_->setWordWrap(true);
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
        row->addWidget(dismiss_, 0, Qt::AlignTop);
    }
}

QString NoticeBanner::text() const {
    return text_->text();
}

QRect NoticeBanner::box() const {
    return rect().adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 2);
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow below the box: black at 0.08 spread over a few rings, 2 down.
    const QRectF box =
        QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 2);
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
          &DelverModel::startProblemChanged, &DelverModel::problemChanged}) {
        connect(&model_, change, this, &NoticeBanners::rebuild);
    }
    setFixedHeight(0);
    hide();
    rebuild();
}

bool NoticeBanners::isMoving() const {
    return motion_->state() == QAbstractAnimation::Running;
}

void NoticeBanners::rebuild() {
    struct Wanted {
        IconName symbol;
        QColor tint;
        std::string text;
        std::function<void()> onDismiss;
    };
    const QPalette& colours = palette();
    std::vector<Wanted> wanted;
    if (const auto& problem = model_.startProblem()) {
        wanted.push_back({IconName::networkSlash, Theme::red(colours), *problem, nullptr});
    }
    if (model_.noNetwork()) {
        wanted.push_back(
            {IconName::wifiSlash, Theme::orange(colours), L10n::Notice::noNetwork(), nullptr});
    } else if (model_.showNoDevicesHint()) {
        wanted.push_back({IconName::warning, Theme::orange(colours),
                          L10n::Notice::noDeviceAnswered(),
                          [this] { model_.setShowNoDevicesHint(false); }});
    }
    if (const auto& problem = model_.problem()) {
        wanted.push_back({IconName::warning, Theme::orange(colours), *problem,
                          [this] { model_.setProblem(std::nullopt); }});
    }

    // Banners that stay keep their place in the order; the others leave; new ones arrive.
    std::vector<NoticeBanner*> staying = shown_;
    std::vector<NoticeBanner*> order;
    for (const Wanted& notice : wanted) {
        const QString text = shownSentence(notice.text);
        const auto same = std::find_if(staying.begin(), staying.end(), [&](NoticeBanner* banner) {
            return banner->text() == text && banner->tint() == notice.tint &&
                   (banner->dismissButton() != nullptr) == static_cast<bool>(notice.onDismiss);
        });
        if (same != staying.end()) {
            order.push_back(*same);
            staying.erase(same);
            continue;
        }
        auto* banner = new NoticeBanner(notice.symbol, notice.tint, text, notice.onDismiss, this);
        banner->setProperty("arriving", true);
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
    // Every banner as wide as the limit (or the strip, where it is narrower), its height following
    // its text; stacked from the top, their boxes 8 apart, 10 from the top and right edges.
    const int room = std::max(1, width() - 2 * edgeGap + 2 * shadowMargin);
    const int bannerWidth = std::min(maximumBannerWidth + 2 * shadowMargin, room);
    // Between two boxes: 8, less the shadow room below the upper and above the lower.
    const int gap = 8 - (shadowMargin + 2) - (shadowMargin - 1);
    std::vector<QRect> places;
    int top = edgeGap - (shadowMargin - 1);
    for (NoticeBanner* banner : shown_) {
        const int height = banner->hasHeightForWidth() ? banner->heightForWidth(bannerWidth)
                                                       : banner->sizeHint().height();
        places.emplace_back(width() - edgeGap + shadowMargin - bannerWidth, top, bannerWidth,
                            height);
        top += height + gap;
    }
    return places;
}

int NoticeBanners::heightFor(const std::vector<QRect>& places) {
    if (places.empty()) {
        return 0;
    }
    // The lowest box 10 above the bottom edge.
    return places.back().bottom() + 1 - (shadowMargin + 2) + edgeGap;
}

void NoticeBanners::place(bool animated) {
    if (shown_.empty() && leaving_.empty()) {
        motion_->stop();
        moves_.clear();
        fromHeight_ = toHeight_ = 0;
        setFixedHeight(0);
        hide();
        return;
    }
    if (isHidden() && parentWidget() != nullptr) {
        // A hidden strip is not laid out: it takes its parent's width before the layout does, so
        // the texts wrap at their real width from the start.
        const QScopedValueRollback<bool> placing(placing_, true);
        resize(parentWidget()->width(), height());
        show();
    }
    const std::vector<QRect> places = targets();
    moves_.clear();
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        NoticeBanner* banner = shown_[index];
        if (banner->property("arriving").toBool()) {
            // In from the top edge, fading in.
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
        // Out towards the top edge, fading out.
        QRect above = banner->geometry();
        above.moveBottom(-1);
        moves_.push_back({banner, banner->geometry(), above, opacityOf(*banner), 0.0});
    }
    fromHeight_ = height();
    toHeight_ = heightFor(places);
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
    // The panes below give way, or take the room back, as the banners move.
    setFixedHeight(between(fromHeight_, toHeight_));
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
    setFixedHeight(toHeight_);
    if (shown_.empty()) {
        hide();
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
    // A new width wraps the texts anew: the banners go to their places at once, or a move under
    // way goes on to the new places. The strip's own change of height moves nothing.
    if (!placing_ && event->size().width() != event->oldSize().width()) {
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
