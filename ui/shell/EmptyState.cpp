// What the work area shows while no device is listed: a welcome and the button that searches.
#include "ui/shell/EmptyState.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "app/DelverModel.h"
#include "localization/L10nDevices.h"
#include "localization/L10nNotice.h"
#include "localization/L10nToolbar.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ShortcutNames.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {
// The margin kept on every side of the stacked pieces. The spacing between pieces is 12 in the
// full layout and 8 in the compact one, where the symbol is dropped.
constexpr int padding = 16;
constexpr int fullSpacing = 12;
constexpr int compactSpacing = 8;
// The widest the wrapped text may be; the preferred width is this plus the padding on both sides,
// 480 + 2 × 16 = 512.
constexpr int maximumTextWidth = 480;
}  // namespace

EmptyState::EmptyState(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("emptyState");
    // The pieces are placed by hand: a wrapping label in a centred box layout gets the width of a
    // guess and the height of one line, and its sentence is cut.
    symbol_ = new SymbolLabel(IconName::radiowaves,
                              QFontMetrics(scaledFont(30, QFont::Light)).height(), this);
    symbol_->setObjectName("emptyStateSymbol");

    title_ = new QLabel(this);
    title_->setObjectName("emptyStateTitle");
    makePlain(*title_);
    title_->setFont(textFont(TextStyle::title3, false, QFont::Medium));
    title_->setAlignment(Qt::AlignCenter);

    text_ = new QLabel(withShortcutNames(L10n::Notice::readyText()), this);
    text_->setObjectName("emptyStateText");
    makePlain(*text_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    makeSecondary(*text_);

    button_ = new QPushButton(this);
    button_->setObjectName("emptyStateButton");
    // Neither default nor auto-default, so Return in a surrounding dialog never presses it.
    button_->setDefault(false);
    button_->setAutoDefault(false);
    // Focus from Tab only.
    button_->setFocusPolicy(Qt::TabFocus);
    styleButton();
    // One button for both states: while running it searches again, and while stopped it calls
    // start(true), matching the start-and-find label that follow() gives it.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (model_.isRunning()) {
            model_.discover();
        } else {
            model_.start(true);
        }
    });

    // These signals can change the running state or canStart, which decide the title, the button's
    // text and icon, and whether the button is visible.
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
    // Stopped with no way to start, the button is hidden. heightsAt then gives it a height of 0,
    // and both the total and arrange() drop it together with its spacing.
    button_->setVisible(running || model_.canStart());
    // The size hints depend on the title and on the button being shown, so the layout that holds
    // this widget must ask for them again.
    updateGeometry();
    arrange();
}

void EmptyState::styleButton() {
    // The focus ring lies on the button's edge, against the work area: in the text colour, dark
    // on a light area and light on a dark one, it stands out from both the area and the teal.
    const QColor ring = palette().color(QPalette::WindowText);
    const QString style =
        QStringLiteral(
            "QPushButton { background: rgb(0,129,132); color: white; border-radius: 6px; "
            "border: 2px solid transparent; outline: none; padding: 2px 10px; } "
            "QPushButton:pressed { background: rgb(0,105,108); } "
            "QPushButton:focus { border: 2px solid rgb(%1,%2,%3); }")
            .arg(ring.red())
            .arg(ring.green())
            .arg(ring.blue());
    // Setting an identical style sheet would still repolish the button, so it is set only when it
    // differs.
    if (button_->styleSheet() != style) {
        button_->setStyleSheet(style);
    }
}

void EmptyState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        styleButton();
    }
}

void EmptyState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// With title 20, text 40, symbol 30 and button 28 and the symbol shown (spacing 12), the total is
// 20+12+40+30+12+12+28 = 154, plus 32 of padding = 186. Without the symbol (spacing 8) it is
// 20+8+40+8+28+32 = 136.
int EmptyState::Heights::total(bool withSymbol) const {
    const int spacing = withSymbol ? fullSpacing : compactSpacing;
    int sum = title + spacing + text;
    if (withSymbol) {
        sum += symbol + spacing;
    }
    if (button > 0) {
        sum += spacing + button;
    }
    return sum + 2 * padding;
}

EmptyState::Heights EmptyState::heightsAt(int width) const {
    Heights heights;
    // The text width is the width less its padding, capped at 480 and never below 1. For example,
    // 300 gives 268, 900 gives 480 and 20 gives 1.
    heights.textWidth = std::min(maximumTextWidth, std::max(1, width - 2 * padding));
    heights.symbol = symbol_->sizeHint().height();
    heights.title = title_->sizeHint().height();
    // heightForWidth returns -1 when the label gives no such height, so it is clamped to 0.
    heights.text = std::max(0, text_->heightForWidth(heights.textWidth));
    // isHidden, not isVisible: before this widget is first shown every child reports not visible,
    // while isHidden reflects only the explicit hide done in follow().
    heights.button = button_->isHidden() ? 0 : button_->sizeHint().height();
    return heights;
}

QSize EmptyState::minimumSizeHint() const {
    // Taking the max and then the min always gives a width of 512. The height is the compact stack
    // measured at the current width or at 512, whichever is wider.
    const int width = std::max(this->width(), maximumTextWidth + 2 * padding);
    return {std::min(width, maximumTextWidth + 2 * padding), heightsAt(width).total(false)};
}

QSize EmptyState::sizeHint() const {
    const int width = maximumTextWidth + 2 * padding;
    return {width, heightsAt(width).total(true)};
}

void EmptyState::arrange() {
    const Heights heights = heightsAt(width());
    // Compact whenever the full stack, symbol included, is taller than the area; arrange() then
    // hides the symbol and tightens the spacing.
    compact_ = heights.total(true) > height();
    symbol_->setVisible(!compact_);
    const int spacing = compact_ ? compactSpacing : fullSpacing;

    struct Piece {
        QWidget* widget;
        int width;
        int height;
    };
    // The title and the button are narrowed to this room, so neither runs past the padding on a
    // narrow area.
    const int room = std::max(1, width() - 2 * padding);
    std::vector<Piece> pieces;
    if (!compact_) {
        pieces.push_back({symbol_, symbol_->sizeHint().width(), heights.symbol});
    }
    pieces.push_back({title_, std::min(room, title_->sizeHint().width()), heights.title});
    pieces.push_back({text_, heights.textWidth, heights.text});
    if (heights.button > 0) {
        pieces.push_back({button_, std::min(room, button_->sizeHint().width()), heights.button});
    }
    // Starting at minus one spacing gives n pieces n - 1 gaps. Heights 20, 40 and 28 with spacing
    // 8 give 20+40+28+2×8 = 104.
    int total = -spacing;
    for (const Piece& piece : pieces) {
        total += piece.height + spacing;
    }
    // Centred in the area; where it is too short, from the top, never above the padding.
    int y = std::max(padding, (height() - total) / 2);
    for (const Piece& piece : pieces) {
        // Each piece is centred on its own; for a 600-wide area and the 480-wide text, x is (600 -
        // 480) / 2 = 60.
        piece.widget->setGeometry((width() - piece.width) / 2, y, piece.width, piece.height);
        y += piece.height + spacing;
    }
}

}  // namespace delver::ui
