// The chart axes' marks shared by the plotter and the trend view: value marks in the plotter's
// value texts, as many as fit, and marks at whole sample or record numbers.
#pragma once

#include <qcustomplot.h>
#include <functional>

#include "ui/widgets/TextStyles.h"

namespace delver::ui {

// Y marks labelled with the plotter's value texts in the locale in force (no exponent, no
// grouping), never closer than a label and a half on the axis (`axisLength` pixels, labels in
// `labelStyle`): a stacked row of 36 pixels gets two or three, not five.
class ValueAxisTicker : public QCPAxisTicker {
  public:
    ValueAxisTicker(std::function<int()> axisLength, TextStyle labelStyle);

    QString getTickLabel(double tick, const QLocale&, QChar, int) override;
    double getTickStep(const QCPRange& range) override;

  private:
    std::function<int()> axisLength_;
    TextStyle labelStyle_;
    double step_ = 1.0;
};

// X marks at whole numbers only: an early window of three samples reads 0, 1, 2, 3, not
// 0, 0.5, 1 …
class WholeNumberTicker : public QCPAxisTicker {
  public:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override;
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double) override { return 0; }
};

}  // namespace delver::ui
