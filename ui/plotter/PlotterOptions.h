// The content of the plotter's options popover: statistics, layout, smooth lines and the number
// of points, each bound to the plot store.
#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace delver {
class PlotStore;
}

namespace delver::ui {

// Every control writes its store member at once (the store persists it) and follows the store's
// change signals, so it always shows the store's value. Main thread only; the store outlives it.
class PlotterOptions : public QWidget {
    Q_OBJECT

  public:
    explicit PlotterOptions(PlotStore& store, QWidget* parent = nullptr);

  private:
    void follow();

    PlotStore& store_;
    QCheckBox* statistics_ = nullptr;
    QButtonGroup* layouts_ = nullptr;
    QCheckBox* smooth_ = nullptr;
    QComboBox* points_ = nullptr;
};

}  // namespace delver::ui
