// The bar under the property list: a value, a priority, and the Write and Release buttons.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ThemedButton;
class ThemedPickerBox;

// The caption names the selected property ("…" when none). The value field is bound to
// DelverModel::writeText (written only when the model's text differs from what it shows, so
// typing keeps its cursor) and enabled by DelverModel::canWrite; the priority picker is bound to
// writePriority and always enabled. Write writes when canWrite holds and the text, trimmed of
// spaces and tabs, is not empty; Return in the field writes whenever canWrite holds, leaving a
// blank text to the model's parser (a character string takes it). Release writes NULL when
// canWrite holds and a priority is chosen. While stopped the bar's tooltip says
// to start first. The controls are the toolbar's themed ones: tinted buttons, a tinted picker and a
// teal-bordered field. Main thread only; the model outlives the bar.
class WriteBar : public QWidget {
    Q_OBJECT

  public:
    explicit WriteBar(DelverModel& model, QWidget* parent = nullptr);

    // Whether the Write button would write now.
    bool canWriteText() const;

  private:
    void follow();

    DelverModel& model_;
    QLabel* caption_ = nullptr;
    QLineEdit* value_ = nullptr;
    ThemedPickerBox* priority_ = nullptr;
    ThemedButton* release_ = nullptr;
    ThemedButton* write_ = nullptr;
};

}  // namespace delver::ui
