// The header bar's run-state dot: green while running, grey while stopped.
#include "ui/header/StatusDot.h"

#include <QPainter>

#include "app/DelverModel.h"
#include "localization/L10nState.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// Fixed at 10 x 10; the first follow() sets the tooltip and accessible name before the dot is
// shown.
StatusDot::StatusDot(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("statusDot");
    setFixedSize(10, 10);
    connect(&model_, &DelverModel::stateChanged, this, &StatusDot::follow);
    follow();
}

QColor StatusDot::fill() const {
    // Colours come from the palette, so they follow the theme; fill() is read at paint time.
    return model_.isRunning() ? Theme::green(palette()) : Theme::grey(palette());
}

void StatusDot::follow() {
    const std::string text = model_.isRunning() ? L10n::State::running() : L10n::State::stopped();
    setToolTip(plainTooltip(text));
    setAccessibleName(QString::fromStdString(text));
    // Schedules a repaint, since the colour changes with the run state.
    update();
}

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    // The disc is filled first, then a white ring inset by half a pixel keeps the 1-pixel pen
    // inside the 10 x 10 rect.
    painter.drawEllipse(QRectF(rect()));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::withOpacity(QColor(255, 255, 255), 0.6), 1.0));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace delver::ui
