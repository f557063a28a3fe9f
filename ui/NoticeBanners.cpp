// The floating notices over the work area: start problem, no network or no answer, and a failure.
#include "ui/NoticeBanners.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nNotice.h"
#include "ui/Icons.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

namespace {
constexpr int maximumBannerWidth = 620;
constexpr int edgeGap = 10;
}  // namespace

NoticeBanner::NoticeBanner(IconName symbol, QColor tint, const QString& text,
                           std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), tint_(tint) {
    setObjectName("noticeBanner");
    setMaximumWidth(maximumBannerWidth);
    setFont(textFont(TextStyle::callout));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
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
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 20));
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
}

QString NoticeBanner::text() const {
    return text_->text();
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9.0, 9.0);
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.setPen(QPen(Theme::withOpacity(tint_, 0.35), 1.0));
    painter.drawPath(shape);
}

NoticeBanners::NoticeBanners(DelverModel& model, QWidget& covered)
    : QWidget(&covered), model_(model), covered_(covered) {
    setObjectName("noticeBanners");
    setAttribute(Qt::WA_TranslucentBackground);
    stack_ = new QVBoxLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(8);
    covered_.installEventFilter(this);
    for (const auto change :
         {&DelverModel::showNoDevicesHintChanged, &DelverModel::noNetworkChanged,
          &DelverModel::startProblemChanged, &DelverModel::problemChanged}) {
        connect(&model_, change, this, &NoticeBanners::rebuild);
    }
    rebuild();
}

std::vector<NoticeBanner*> NoticeBanners::banners() const {
    std::vector<NoticeBanner*> shown;
    for (int index = 0; index < stack_->count(); ++index) {
        if (auto* banner = qobject_cast<NoticeBanner*>(stack_->itemAt(index)->widget())) {
            shown.push_back(banner);
        }
    }
    return shown;
}

void NoticeBanners::rebuild() {
    while (QLayoutItem* item = stack_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QPalette& colours = covered_.palette();
    const auto add = [this](IconName symbol, QColor tint, const std::string& text,
                            std::function<void()> onDismiss) {
        stack_->addWidget(new NoticeBanner(symbol, tint, QString::fromStdString(text),
                                           std::move(onDismiss), this),
                          0, Qt::AlignRight);
    };
    if (const auto& problem = model_.startProblem()) {
        add(IconName::network, Theme::red(colours), *problem, nullptr);
    }
    if (model_.noNetwork()) {
        add(IconName::wifiSlash, Theme::orange(colours), L10n::Notice::noNetwork(), nullptr);
    } else if (model_.showNoDevicesHint()) {
        add(IconName::warning, Theme::orange(colours), L10n::Notice::noDeviceAnswered(),
            [this] { model_.setShowNoDevicesHint(false); });
    }
    if (const auto& problem = model_.problem()) {
        add(IconName::warning, Theme::orange(colours), *problem,
            [this] { model_.setProblem(std::nullopt); });
    }
    setVisible(stack_->count() > 0);
    place();
}

void NoticeBanners::place() {
    if (stack_->count() == 0) {
        return;
    }
    const int width = std::min(maximumBannerWidth, std::max(0, covered_.width() - 2 * edgeGap));
    const int shownWidth = std::min(width, stack_->sizeHint().width());
    const int height = stack_->hasHeightForWidth() ? stack_->heightForWidth(shownWidth)
                                                   : stack_->sizeHint().height();
    setGeometry(covered_.width() - edgeGap - shownWidth, covered_.height() - edgeGap - height,
                shownWidth, height);
    raise();
}

bool NoticeBanners::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &covered_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                 event->type() == QEvent::LayoutRequest)) {
        place();
    }
    // Red and orange have their own light and dark shades.
    if (watched == &covered_ && event->type() == QEvent::PaletteChange) {
        rebuild();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace delver::ui
