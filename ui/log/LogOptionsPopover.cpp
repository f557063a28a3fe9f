// The log options popover's form: autoscroll, timestamps and raw messages.
#include "ui/log/LogOptionsPopover.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nFooter.h"
#include "localization/L10nLog.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// The box takes the model's value without emitting `toggled`, so following the model never writes
// back into it. A box that already agrees is left alone.
void showChecked(QCheckBox& box, bool on) {
    if (box.isChecked() != on) {
        const QSignalBlocker blocker(&box);
        box.setChecked(on);
    }
}

}  // namespace

LogOptionsPopover::LogOptionsPopover(DelverModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("logOptionsPopover");
    // The fixed width also bounds the word-wrapped note below, which then grows in height rather
    // than width.
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 4);
    auto* section = new QGroupBox(QString::fromStdString(L10n::Footer::logOptions()));
    section->setObjectName("logOptionsSection");
    auto* rows = new QVBoxLayout(section);
    // Each checkbox is made without a parent; adding it to `rows` puts it inside the group box.
    // The helper returns it so the three members can be kept.
    const auto addToggle = [&](const std::string& title, const char* name) {
        auto* box = new QCheckBox(QString::fromStdString(title));
        box->setObjectName(name);
        rows->addWidget(box);
        return box;
    };
    autoscroll_ = addToggle(L10n::Footer::autoscrollToggle(), "autoscrollToggle");
    timestamps_ = addToggle(L10n::Footer::timestampsToggle(), "timestampsToggle");
    showRaw_ = addToggle(L10n::Footer::showRawToggle(), "showRawToggle");
    // The raw-message help appears twice: as the switch's tooltip and as the caption note under
    // the group.
    showRaw_->setToolTip(plainTooltip(L10n::Log::showRawHelp()));
    column->addWidget(section);

    auto* note = new QLabel(QString::fromStdString(L10n::Log::showRawHelp()));
    note->setObjectName("showRawNote");
    makePlain(*note);
    note->setWordWrap(true);
    note->setFont(textFont(TextStyle::caption));
    makeSecondary(*note);
    column->addWidget(note);

    // Clicks go to the model's setters. The model's change signals come back through follow, whose
    // signal blocking ends the round trip there.
    connect(autoscroll_, &QCheckBox::toggled, this, [this](bool on) { model_.setAutoscroll(on); });
    connect(timestamps_, &QCheckBox::toggled, this,
            [this](bool on) { model_.setShowTimestamps(on); });
    connect(showRaw_, &QCheckBox::toggled, this, [this](bool on) { model_.setShowRawFrames(on); });
    for (const auto change : {&DelverModel::autoscrollChanged, &DelverModel::showTimestampsChanged,
                              &DelverModel::showRawFramesChanged}) {
        connect(&model_, change, this, &LogOptionsPopover::follow);
    }
    // The boxes start unchecked, and this first follow sets them to the model's current values.
    follow();
}

// Any one of the three change signals re-reads all three values; boxes that did not change are
// skipped by showChecked.
void LogOptionsPopover::follow() {
    showChecked(*autoscroll_, model_.autoscroll());
    showChecked(*timestamps_, model_.showTimestamps());
    showChecked(*showRaw_, model_.showRawFrames());
}

}  // namespace delver::ui
