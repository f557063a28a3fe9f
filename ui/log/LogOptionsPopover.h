// The log options popover's form: autoscroll, timestamps and raw messages.
#pragma once

#include <QWidget>

class QCheckBox;

namespace delver {
class DelverModel;
}

namespace delver::ui {

// Three switches bound two way to `autoscroll`, `showTimestamps` and `showRawFrames`, and the
// raw-message explanation under them. Main thread only; the model outlives the widget.
class LogOptionsPopover : public QWidget {
    Q_OBJECT

  public:
    explicit LogOptionsPopover(DelverModel& model, QWidget* parent = nullptr);

  private:
    void follow();

    DelverModel& model_;
    QCheckBox* autoscroll_ = nullptr;
    QCheckBox* timestamps_ = nullptr;
    QCheckBox* showRaw_ = nullptr;
};

}  // namespace delver::ui
