// What the work area shows while no device is listed.
#pragma once

#include <QWidget>

namespace delver {
class DelverModel;
}

namespace delver::ui {

// The empty state of the work area. Main thread only; the model outlives the widget.
class EmptyState : public QWidget {
    Q_OBJECT

  public:
    explicit EmptyState(DelverModel& model, QWidget* parent = nullptr);

  private:
    DelverModel& model_;
};

}  // namespace delver::ui
