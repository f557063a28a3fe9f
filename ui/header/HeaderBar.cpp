// The teal band at the top of the main window: port, settings, plotter switch, run state, Start.
#include "ui/header/HeaderBar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "app/DelverModel.h"
#include "localization/L10nHeader.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nSettings.h"
#include "localization/L10nState.h"
#include "localization/Shortcuts.h"
#include "ui/header/PortField.h"
#include "ui/header/SettingsPopover.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/ShortcutNames.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// The Start/Stop button: a prominent box tinted orange while running, white at 0.25 while
// stopped, its label at least 80 wide.
class StartStopButton : public QToolButton {
  public:
    StartStopButton(DelverModel& model, QWidget* parent) : QToolButton(parent), model_(model) {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setAutoRaise(true);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const int label = std::max(80, metrics.height() + 4 + metrics.horizontalAdvance(text()));
        return {label + 20, metrics.height() + 10};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.45);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6.0, 6.0);
        QColor fill = model_.isRunning() ? Theme::orange(palette())
                                         : Theme::withOpacity(QColor(255, 255, 255), 0.25);
        if (isDown()) {
            fill = fill.darker(115);
        }
        painter.fillPath(shape, fill);
        if (hasFocus()) {
            // The keyboard's place: a light ring inside the box, as on the teal band's fields;
            // opaque, or it fades into the orange of a running model.
            QPainterPath ring;
            ring.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5.0, 5.0);
            painter.setPen(QPen(QColor(255, 255, 255), 2.0));
            painter.drawPath(ring);
        }
        const QFontMetrics metrics(font());
        const int side = metrics.height();
        const int content = side + 4 + metrics.horizontalAdvance(text());
        int x = (width() - content) / 2;
        // The symbol in the label's white, like the text beside it.
        const QColor ink(255, 255, 255);
        paintIcon(painter, icon(), QRect(x, (height() - side) / 2, side, side), ink);
        painter.setPen(ink);
        painter.drawText(QRect(x + side + 4, 0, width(), height()), Qt::AlignVCenter, text());
    }

  private:
    DelverModel& model_;
};

// A toggle on the teal band, drawn light on the teal: a faint box while off, a bright one with a
// light border while on, so its state reads at a glance; the label stays the bar's white.
class BandToggle : public QToolButton {
  public:
    explicit BandToggle(QWidget* parent) : QToolButton(parent) {
        setCheckable(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setAutoRaise(true);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.height() + gap + metrics.horizontalAdvance(text()) + 2 * padX,
                metrics.height() + 2 * padY + 2};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : 0.45);
        const QColor light(255, 255, 255);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6.0, 6.0);
        const double fill = (isChecked() ? 0.36 : 0.10) + (isDown() ? 0.06 : 0.0);
        painter.fillPath(shape, Theme::withOpacity(light, fill));
        painter.setPen(QPen(Theme::withOpacity(light, isChecked() ? 0.8 : 0.25), 1.0));
        painter.drawPath(shape);
        if (hasFocus()) {
            QPainterPath ring;
            ring.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5.0, 5.0);
            painter.setPen(QPen(Theme::withOpacity(light, 0.9), 2.0));
            painter.drawPath(ring);
        }
        const QFontMetrics metrics(font());
        const int side = metrics.height();
        int x = (width() - (side + gap + metrics.horizontalAdvance(text()))) / 2;
        paintIcon(painter, icon(), QRect(x, (height() - side) / 2, side, side), light);
        x += side + gap;
        painter.setPen(light);
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

  private:
    static constexpr int padX = 8;
    static constexpr int padY = 3;
    static constexpr int gap = 4;
};

// The settings button: the platform's own button, with the bar's light ring for the keyboard's
// place; the style's own mark is too faint on the teal to be found.
class SettingsButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath ring;
            ring.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5.0, 5.0);
            painter.setPen(QPen(Theme::withOpacity(QColor(255, 255, 255), 0.9), 2.0));
            painter.drawPath(ring);
        }
    }
};

}  // namespace

HeaderBar::HeaderBar(DelverModel& model, QAction& startStop, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("headerBar");
    setAutoFillBackground(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);

    auto* portLabel = new QLabel(QString::fromStdString(L10n::Header::udpPort()), this);
    portLabel->setObjectName("udpPortLabel");
    makePlain(*portLabel);
    makeSecondary(*portLabel);
    row->addWidget(portLabel);

    portField_ = new PortField(model_, this);
    row->addWidget(portField_);

    settingsButton_ = new SettingsButton(this);
    settingsButton_->setObjectName("settingsButton");
    settingsButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    settingsButton_->setIcon(icon(IconName::sliders, QColor(255, 255, 255)));
    settingsButton_->setToolTip(plainTooltip(L10n::Header::settingsHelp()));
    row->addWidget(settingsButton_);
    // The form follows the window's palette, not the bar's forced dark one.
    settingsPopover_ = new Popover(*settingsButton_, Popover::Edge::below, [this](QWidget* host) {
        return new SettingsPopover(model_, host);
    });
    settingsPopover_->setObjectName("settingsPopoverFrame");
    connect(settingsButton_, &QToolButton::clicked, settingsPopover_, &Popover::toggle);

    // Not the tinted toggle: on the teal band its teal label would fade into the band.
    plotterToggle_ = new BandToggle(this);
    plotterToggle_->setObjectName("plotterToggle");
    plotterToggle_->setText(QString::fromStdString(L10n::Plotter::plotterToggle()));
    plotterToggle_->setIcon(icon(IconName::chart, QColor(255, 255, 255)));
    plotterToggle_->setToolTip(plainTooltip(withShortcutNames(L10n::Plotter::plotterHelp())));
    plotterToggle_->setShortcut(QKeySequence(
        QString::fromLatin1(Shortcuts::togglePlotter.data(), Shortcuts::togglePlotter.size()),
        QKeySequence::PortableText));
    connect(plotterToggle_, &QToolButton::toggled, this,
            [this](bool on) { model_.setShowPlotter(on); });
    row->addWidget(plotterToggle_);

    row->addStretch(1);
    row->addSpacing(8);
    statusDot_ = new ColourDot(10, ColourDot::Ring::white, this);
    statusDot_->setObjectName("statusDot");
    row->addWidget(statusDot_);

    startStop_ = new StartStopButton(model_, this);
    startStop_->setObjectName("startStopButton");
    startStop_->setDefaultAction(&startStop);
    row->addWidget(startStop_);

    connect(&model_, &DelverModel::timeoutMsChanged, this, &HeaderBar::follow);
    connect(&model_, &DelverModel::showPlotterChanged, this, &HeaderBar::follow);
    connect(&model_, &DelverModel::stateChanged, this, [this] {
        startStop_->update();
        followRunState();
    });
    setPalette(Theme::headerPalette(QApplication::palette()));
    follow();
    followRunState();
}

void HeaderBar::follow() {
    settingsButton_->setText(
        QString::fromStdString(L10n::Settings::milliseconds(model_.timeoutMs())));
    if (plotterToggle_->isChecked() != model_.showPlotter()) {
        const QSignalBlocker blocker(plotterToggle_);
        plotterToggle_->setChecked(model_.showPlotter());
    }
}

void HeaderBar::followRunState() {
    const bool running = model_.isRunning();
    statusDot_->setColour(running ? Theme::green(statusDot_->palette())
                                  : Theme::grey(statusDot_->palette()));
    const std::string text = running ? L10n::State::running() : L10n::State::stopped();
    statusDot_->setToolTip(plainTooltip(text));
    statusDot_->setAccessibleName(qText(text));
}

void HeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::theme());
}

void HeaderBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new application palette (light or dark) reaches the bar: keep it dark on the teal.
    if (event->type() == QEvent::PaletteChange && !applyingPalette_) {
        applyingPalette_ = true;
        setPalette(Theme::headerPalette(QApplication::palette()));
        applyingPalette_ = false;
        // The dot's green and grey are the palette's.
        followRunState();
    }
}

}  // namespace delver::ui
