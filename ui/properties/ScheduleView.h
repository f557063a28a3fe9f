// The schedule tab of the property pane: the selected schedule's weekly switching times.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "protocol/ScheduleEntry.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedLayout;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class PaneHint;

// Exactly one of: the week (Monday to Sunday, each day's entries as the device sent them: time,
// arrow, value; "No switching times" for an empty day; a note at the end) in a vertical scroll
// area; a centred progress indicator while the properties are read and no schedule is known; or
// the "no weekly schedule" hint. It reads DelverModel::weeklySchedule and propertiesLoading and
// rebuilds the week only when it changed, so the scroll position survives silent rereads.
// Main thread only; the model outlives the widget.
class ScheduleView : public QWidget {
    Q_OBJECT

  public:
    explicit ScheduleView(DelverModel& model, QWidget* parent = nullptr);

    enum class Content { schedule, loading, hint };
    Content content() const;
    // The week's texts as shown, one list per day: the day name, then "time → value" per entry
    // or the empty-day text.
    std::vector<QStringList> dayTexts() const;
    QWidget& week() const { return *week_; }

  private:
    void follow();
    void rebuildWeek(const std::vector<ScheduleEntry::Day>& days);

    DelverModel& model_;
    QStackedLayout* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* week_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* hintPage_ = nullptr;
    PaneHint* hint_ = nullptr;
    std::optional<std::vector<ScheduleEntry::Day>> shown_;
};

}  // namespace delver::ui
