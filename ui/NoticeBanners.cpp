// The floating notices over the work area: start problem, no network or no answer, and a failure.
#include "ui/NoticeBanners.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QToolButton>
#include <algorithm>

#include "app/DelverModel.h"
#include "localization/L10nNotice.h"
#include "ui/Icons.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

namespace {
constexpr int maximumBannerWidth = 620;
constexpr int edgeGap = 10;
// Room around each banner's box for its shadow.
constexpr int shadowMargin = 3;
}  // namespace

NoticeBanner::NoticeBanner(IconName symbol, QColor tint, const QString& text,
                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), tint_(tint) {
    setObjectName("noticeBanner");
    // The widget may be six wider than the box limit, three for the shadow on each side, so the
    // drawn box itself stays within 620.
    setMaximumWidth(maximumBannerWidth + 2 * shadowMargin);
    setFont(textFont(TextStyle::callout));
    auto* row = new QHBoxLayout(this);
    // Each margin is the box's inset from box() plus the padding inside the box: the top is 2 + 9
    // = 11 and the bottom 5 + 9 = 14, so the text keeps 12 from the box's sides and 9 from its top
    // and bottom.
    row->setContentsMargins(12 + shadowMargin, 9 + shadowMargin - 1, 12 + shadowMargin,
                            9 + shadowMargin + 2);
    row->setSpacing(10);
    auto* symbolLabel = new QLabel(this);
    const int side = fontMetrics().height();
    symbolLabel->setPixmap(icon(symbol, tint).pixmap(side, side));
    // Top alignment keeps the symbol level with the first line when the message wraps.
    row->addWidget(symbolLabel, 0, Qt::AlignTop);
    text_ = new QLabel(text, this);
    text_->setObjectName("noticeText");
    makePlain(*text_);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    // rebuild() matches existing banners partly on whether this button exists, so dismissibility
    // is fixed when the banner is made.
    if (onDismiss) {
        row->addSpacing(8);
        dismiss_ = new QToolButton(this);
        dismiss_->setObjectName("dismissButton");
        dismiss_->setAutoRaise(true);
        dismiss_->setIcon(icon(IconName::xmark, Theme::secondaryText(palette())));
        dismiss_->setToolTip(plainTooltip(L10n::Notice::dismissButton()));
        dismiss_->setAccessibleName(QString::fromStdString(L10n::Notice::dismissButton()));
        // Each click runs the callback; the callbacks given by rebuild() clear a model value, and
        // the resulting change signal makes rebuild() fade this banner out.
        connect(dismiss_, &QToolButton::clicked, this, std::move(onDismiss));
        row->addWidget(dismiss_, 0, Qt::AlignTop);
    }
}

QString NoticeBanner::text() const {
    return text_->text();
}

QRect NoticeBanner::box() const {
    // The box is inset 3 at the sides, 2 at the top and 5 at the bottom, because the shadow is
    // shifted 2 down; paintEvent and place() use the same insets.
    return rect().adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 2);
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow below the box: black at 0.08 spread over a few rings, 2 down.
    const QRectF box =
        QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 2);
    // Three rings are filled, widest first, each at alpha 20 / 3 = 6 with integer division, so the
    // overlaps darken towards the box; each ring's radius grows with its spread to keep the curve.
    for (int ring = shadowMargin; ring > 0; --ring) {
        QPainterPath halo;
        halo.addRoundedRect(box.adjusted(-ring, -ring + 2, ring, ring + 2), 9.0 + ring, 9.0 + ring);
        painter.fillPath(halo, QColor(0, 0, 0, 20 / shadowMargin));
    }
    QPainterPath shape;
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is drawn sharp.
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9.0, 9.0);
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.setPen(QPen(Theme::withOpacity(tint_, 0.35), 1.0));
    painter.drawPath(shape);
}

NoticeBanners::NoticeBanners(DelverModel& model, QWidget& covered)
    : QWidget(&covered), model_(model), covered_(covered) {
    setObjectName("noticeBanners");
    // Only the banners paint; the rest of this overlay shows the covered widget through it.
    setAttribute(Qt::WA_TranslucentBackground);
    // The filter lets a resize, show or layout request move the stack and a palette change rebuild
    // it.
    covered_.installEventFilter(this);
    for (const auto change :
         {&DelverModel::showNoDevicesHintChanged, &DelverModel::noNetworkChanged,
          &DelverModel::startProblemChanged, &DelverModel::problemChanged}) {
        // Every change rebuilds the whole list; notices that still hold match their existing
        // banners, so they are not redrawn or faded again.
        connect(&model_, change, this, &NoticeBanners::rebuild);
    }
    rebuild();
}

std::vector<NoticeBanner*> NoticeBanners::banners() const {
    std::vector<NoticeBanner*> shown;
    for (NoticeBanner* banner : stack_) {
        // A banner marked "leaving" stays in stack_, drawn and placed, until its fade-out ends in
        // remove().
        if (!banner->property("leaving").toBool()) {
            shown.push_back(banner);
        }
    }
    return shown;
}

void NoticeBanners::rebuild() {
    // One notice that should be shown; the vector's order is the top-to-bottom order of the stack.
    struct Wanted {
        IconName symbol;
        QColor tint;
        std::string text;
        std::function<void()> onDismiss;
    };
    const QPalette& colours = covered_.palette();
    std::vector<Wanted> wanted;
    if (const auto& problem = model_.startProblem()) {
        wanted.push_back({IconName::network, Theme::red(colours), *problem, nullptr});
    }
    if (model_.noNetwork()) {
        // The else keeps the no-device hint hidden while there is no network.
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

    // Banners that stay keep their place; the others leave, fading where they stood; new ones
    // arrive.
    std::vector<NoticeBanner*> current = banners();
    std::vector<NoticeBanner*> order;
    std::vector<NoticeBanner*> arriving;
    for (const Wanted& notice : wanted) {
        const QString text = QString::fromStdString(notice.text);
        // A banner matches on text, tint and dismissibility, not on its symbol; erasing each match
        // means two equal notices never share one banner.
        const auto same = std::find_if(current.begin(), current.end(), [&](NoticeBanner* banner) {
            return banner->text() == text && banner->tint() == notice.tint &&
                   (banner->dismissButton() != nullptr) == static_cast<bool>(notice.onDismiss);
        });
        if (same != current.end()) {
            order.push_back(*same);
            current.erase(same);
            continue;
        }
        auto* banner = new NoticeBanner(notice.symbol, notice.tint, text, notice.onDismiss, this);
        order.push_back(banner);
        arriving.push_back(banner);
    }
    // Banners already fading, and those left in current, go back at their old index, clamped to
    // the end: with [A, B, C] and only A and C wanted, order is [A, C] and B is put back at 1,
    // giving [A, B, C].
    for (std::size_t index = 0; index < stack_.size(); ++index) {
        NoticeBanner* old = stack_[index];
        const bool leaving = old->property("leaving").toBool() ||
                             std::find(current.begin(), current.end(), old) != current.end();
        if (leaving) {
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(index, order.size())),
                         old);
        }
    }
    // stack_ must be set before the fades, because with no animation remove() erases from it at
    // once.
    stack_ = order;
    for (NoticeBanner* banner : arriving) {
        banner->show();
        fade(*banner, true);
    }
    // Only newly unmatched banners are faded; those already leaving were not in current and keep
    // their running fade.
    for (NoticeBanner* banner : current) {
        // Still drawn while it fades; no longer one of the banners.
        banner->setProperty("leaving", true);
        fade(*banner, false);
    }
    place();
}

void NoticeBanners::remove(NoticeBanner* banner) {
    std::erase(stack_, banner);
    banner->hide();
    // Later: the banner may be the sender of the click that made it leave.
    banner->deleteLater();
    place();
}

void NoticeBanners::fade(NoticeBanner& banner, bool in) {
    // With no animation an arriving banner stays fully shown and a leaving one is removed at once.
    if (animationMs_ <= 0) {
        if (!in) {
            remove(&banner);
        }
        return;
    }
    auto* opacity = new QGraphicsOpacityEffect(&banner);
    banner.setGraphicsEffect(opacity);
    auto* animation = new QPropertyAnimation(opacity, "opacity", &banner);
    animation->setDuration(animationMs_);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    // The connection's context is this, not the banner, so the banner is checked for deletion
    // before it is used.
    QPointer<NoticeBanner> guarded(&banner);
    connect(animation, &QPropertyAnimation::finished, this, [this, guarded, in] {
        if (guarded == nullptr) {
            return;
        }
        if (in) {
            // A finished fade-in drops its effect, so the banner paints directly again.
            guarded->setGraphicsEffect(nullptr);
        } else {
            remove(guarded);
        }
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void NoticeBanners::place() {
    // An empty stack hides the overlay so it covers nothing.
    setVisible(!stack_.empty());
    if (stack_.empty()) {
        return;
    }
    // Each banner as wide as its text wants, at most 620 (and the area allows), its height
    // following; stacked from the bottom, their boxes 8 apart and aligned on the right.
    const int room = std::max(1, covered_.width() - 2 * edgeGap + 2 * shadowMargin);
    const int widest = std::min(maximumBannerWidth + 2 * shadowMargin, room);
    std::vector<QSize> sizes;
    int total = 0;
    int width = 0;
    for (NoticeBanner* banner : stack_) {
        const int w = std::min(widest, banner->sizeHint().width());
        // A wrapping label makes the height depend on the width, so it is asked for the width just
        // chosen.
        const int h =
            banner->hasHeightForWidth() ? banner->heightForWidth(w) : banner->sizeHint().height();
        sizes.emplace_back(w, h);
        total += h;
        width = std::max(width, w);
    }
    // Between two boxes: 8, less the shadow room below the upper and above the lower.
    const int gap = 8 - (shadowMargin + 2) - (shadowMargin - 1);
    total += gap * static_cast<int>(stack_.size() - 1);
    // The boxes, not their shadows, keep 10 from the edges.
    setGeometry(covered_.width() - edgeGap + shadowMargin - width,
                covered_.height() - edgeGap + shadowMargin + 2 - total, width, total);
    int y = 0;
    for (std::size_t index = 0; index < stack_.size(); ++index) {
        // Each banner is aligned on the overlay's right edge, so narrower ones sit flush right.
        stack_[index]->setGeometry(width - sizes[index].width(), y, sizes[index].width(),
                                   sizes[index].height());
        y += sizes[index].height() + gap;
    }
    raise();
}

bool NoticeBanners::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &covered_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                 event->type() == QEvent::LayoutRequest)) {
        place();
    }
    // Red and orange have their own light and dark shades.
    if (watched == &covered_ && event->type() == QEvent::PaletteChange) {
        // Tints come from the palette, so after a change no old banner matches: every banner fades
        // out and a new one in the new shade fades in.
        rebuild();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace delver::ui
