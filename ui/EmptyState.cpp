// What the work area shows while no device is listed: a welcome and the button that searches.
#include "ui/EmptyState.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nDevices.h"
#include "localization/L10nNotice.h"
#include "localization/L10nToolbar.h"
#include "ui/Icons.h"
#include "ui/SymbolLabel.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

namespace {
// Margin on every side of the column; chooseLayout counts it twice in the full height.
constexpr int padding = 16;
constexpr int fullSpacing = 12;
// Spacing between items when the symbol is left out.
constexpr int compactSpacing = 8;
}  // namespace

EmptyState::EmptyState(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("emptyState");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(fullSpacing);
    // Stretches above and below the items keep them vertically centred.
    column->addStretch(1);

    // The symbol's size is the line height of scaledFont(30, QFont::Light).
    symbol_ = new SymbolLabel(IconName::radiowaves,
                              QFontMetrics(scaledFont(30, QFont::Light)).height(), this);
    symbol_->setObjectName("emptyStateSymbol");
    column->addWidget(symbol_, 0, Qt::AlignHCenter);

    title_ = new QLabel(this);
    title_->setObjectName("emptyStateTitle");
    makePlain(*title_);
    title_->setFont(textFont(TextStyle::title3, false, QFont::Medium));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_, 0, Qt::AlignHCenter);

    text_ = new QLabel(QString::fromStdString(L10n::Notice::readyText()), this);
    text_->setObjectName("emptyStateText");
    makePlain(*text_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    // The 480 cap is repeated in chooseLayout's text width; the two must match for the height
    // estimate to hold.
    text_->setMaximumWidth(480);
    makeSecondary(*text_);
    column->addWidget(text_, 0, Qt::AlignHCenter);

    button_ = new QPushButton(this);
    button_->setObjectName("emptyStateButton");
    button_->setDefault(false);
    button_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(0,129,132); color: white; border-radius: 6px; "
        "padding: 4px 12px; } QPushButton:pressed { background: rgb(0,105,108); }"));
    // While running, the click searches again; while stopped, it starts the model, passing true.
    // The button is hidden when stopped and canStart is false, so starting is only offered when
    // follow found it possible.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (model_.isRunning()) {
            model_.discover();
        } else {
            model_.start(true);
        }
    });
    column->addWidget(button_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Each of these signals reruns follow, which rereads isRunning and canStart and so may show or
    // hide the button.
    for (const auto change : {&DelverModel::stateChanged, &DelverModel::portTextChanged,
                              &DelverModel::limitRangeChanged, &DelverModel::rangeLowTextChanged,
                              &DelverModel::rangeHighTextChanged}) {
        connect(&model_, change, this, &EmptyState::follow);
    }
    follow();
}

QLabel& EmptyState::symbol() const {
    return *symbol_;
}

void EmptyState::follow() {
    const bool running = model_.isRunning();
    title_->setText(QString::fromStdString(running ? L10n::Devices::noDevicesYet()
                                                   : L10n::Notice::readyTitle()));
    if (running) {
        button_->setText(QString::fromStdString(L10n::Toolbar::findDevicesButton()));
        button_->setIcon(icon(IconName::radiowaves, QColor(255, 255, 255)));
    } else {
        button_->setText(QString::fromStdString(L10n::Notice::startAndFindButton()));
        button_->setIcon(icon(IconName::play, QColor(255, 255, 255)));
    }
    button_->setVisible(running || model_.canStart());
    // Showing or hiding the button changes the full height, so the layout is chosen again.
    chooseLayout();
}

void EmptyState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size can turn the compact layout on or off.
    chooseLayout();
}

void EmptyState::chooseLayout() {
    // The full layout's height: symbol, title, explanation and button with their spacing.
    const int textWidth = std::min(480, std::max(1, width() - 2 * padding));
    const int textHeight = text_->heightForWidth(textWidth);
    // heightForWidth returns -1 when the label reports no height for a width, so that case counts
    // as zero.
    int rest = title_->sizeHint().height() + std::max(0, textHeight);
    // pieces counts the spacings between symbol, title, text and, when shown, the button.
    int pieces = 2;
    // isHidden rather than isVisible: before the widget is shown, isVisible is false even for a
    // button that follow meant to show.
    if (!button_->isHidden()) {
        rest += button_->sizeHint().height();
        ++pieces;
    }
    const int full = symbol_->sizeHint().height() + rest + pieces * fullSpacing + 2 * padding;
    compact_ = full > height();
    symbol_->setVisible(!compact_);
    layout()->setSpacing(compact_ ? compactSpacing : fullSpacing);
}

}  // namespace delver::ui
