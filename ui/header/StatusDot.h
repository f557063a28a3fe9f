// The header bar's run-state dot: green while running, grey while stopped.
#pragma once

#include <QWidget>

namespace delver {
class DelverModel;
}

namespace delver::ui {

// A 10 x 10 circle with a white inner ring, its tooltip and accessible name "Running" or
// "Stopped". Main thread only; the model outlives the widget.
class StatusDot : public QWidget {
    Q_OBJECT

  public:
    explicit StatusDot(DelverModel& model, QWidget* parent = nullptr);

    QColor fill() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();

    DelverModel& model_;
};

}  // namespace delver::ui
