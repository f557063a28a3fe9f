// The bar at the foot of the main window: log options, the log switch, counters, save and clear.
#include "ui/log/LogBar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/DelverModel.h"
#include "localization/L10nFooter.h"
#include "localization/L10nLog.h"
#include "localization/Shortcuts.h"
#include "ui/log/LogOptionsPopover.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {

// The bar is built left to right in one row. It then subscribes follow to the model's counters,
// the model's output state, device joins and leaves, and the setting. The last step calls follow
// once, so the bar matches the model and the setting before any signal arrives.
LogBar::LogBar(DelverModel& model, ShowLogSetting& showLog, QWidget* parent)
    : QWidget(parent), model_(model), showLog_(showLog) {
    setObjectName("logBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(12);

    options_ = barButton(this, "logOptionsButton", "", L10n::Footer::logOptionsHelp());
    options_->setIcon(icon(IconName::sliders));
    options_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    options_->setAccessibleName(qText(L10n::Footer::logOptions()));
    row->addWidget(options_);
    // The popover gets a factory, not a widget: it passes in the host, and the factory builds a
    // LogOptionsPopover there, bound to the same model.
    optionsPopover_ = new Popover(*options_, Popover::Edge::above, [this](QWidget* host) {
        return new LogOptionsPopover(model_, host);
    });
    optionsPopover_->setObjectName("logOptionsPopoverFrame");
    connect(options_, &QToolButton::clicked, optionsPopover_, &Popover::toggle);

    logToggle_ = barButton(this, "logToggle", L10n::Footer::logToggle(), L10n::Log::showLogHelp());
    logToggle_->setIcon(icon(IconName::log));
    logToggle_->setCheckable(true);
    // The shortcut text is a view with no terminator, so the QString is built from its data and
    // size. PortableText reads it in Qt's portable notation, not the locale's.
    logToggle_->setShortcut(
        QKeySequence(QString::fromLatin1(Shortcuts::toggleLog.data(), Shortcuts::toggleLog.size()),
                     QKeySequence::PortableText));
    // A user click writes to the setting. When follow pushes the setting back onto the toggle, it
    // blocks signals, so this lambda never answers its own change.
    connect(logToggle_, &QToolButton::toggled, this, [this](bool on) { showLog_.set(on); });
    row->addWidget(logToggle_);

    // The counters get stretch 1 after a zero stretch, so they take all spare width. Their left
    // elision drops the head of the line first when the window narrows.
    row->addStretch(0);
    counters_ = new ElidedLabel(Qt::ElideLeft, this);
    counters_->setObjectName("counters");
    counters_->setFont(textFont(TextStyle::caption, true));
    makeSecondary(*counters_);
    row->addWidget(counters_, 1);

    save_ = barButton(this, "saveLogButton", L10n::Footer::saveButton(), L10n::Footer::saveHelp());
    connect(save_, &QToolButton::clicked, this, [this] { model_.saveLog(); });
    row->addWidget(save_);
    clear_ =
        barButton(this, "clearLogButton", L10n::Footer::clearButton(), L10n::Footer::clearHelp());
    connect(clear_, &QToolButton::clicked, this, [this] { model_.clearLog(); });
    row->addWidget(clear_);

    // The counter of devices changes only when one joins or leaves.
    for (const auto change :
         {&DelverModel::statisticsChanged, &DelverModel::outputIsEmptyChanged}) {
        connect(&model_, change, this, &LogBar::follow);
    }
    connect(&model_, &DelverModel::devicesInserted, this, &LogBar::follow);
    connect(&model_, &DelverModel::devicesRemoved, this, &LogBar::follow);
    connect(&showLog_, &ShowLogSetting::changed, this, &LogBar::follow);
    // follow recomputes the whole bar on every subscribed signal, whichever one fired.
    follow();
}

void LogBar::follow() {
    const DelverStatistics& counts = model_.statistics();
    // The device count is the list's size, converted to std::int64_t; the other four counts come
    // straight from the model's statistics.
    counters_->setText(qText(L10n::Log::counters(static_cast<std::int64_t>(model_.devices().size()),
                                                 counts.requests, counts.responses, counts.timeouts,
                                                 counts.errors)));
    // Save stays disabled while the model reports no output.
    save_->setEnabled(!model_.outputIsEmpty());
    // The toggle is touched only when it disagrees with the setting. The blocker stops `toggled`
    // from firing, which would call showLog_.set with the value just read.
    if (logToggle_->isChecked() != showLog_.isOn()) {
        const QSignalBlocker blocker(logToggle_);
        logToggle_->setChecked(showLog_.isOn());
    }
}

// A plain QWidget paints no background unless autoFillBackground is set. Filling the whole rect
// with the Window colour makes the bar opaque over whatever lies behind it.
void LogBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace delver::ui
