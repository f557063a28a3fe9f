// The plotter's legend: one chip per series that shows or hides its line, in a strip that shows
// whole chips only and says how many lines are out of view.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "app/PlotSeries.h"

namespace delver::ui {

// The chips that fit whole from the first one in view; after them, while some are out of view,
// a "6 more lines" chip that shows the next ones (and the first again after the last). A wheel,
// a touchpad and the Left and Right keys on a chip move the chips along; a chip that takes the
// focus comes into view. Keeps no series of its own: each redraw hands it the store's. Main
// thread only.
class LegendStrip : public QWidget {
    Q_OBJECT

  public:
    explicit LegendStrip(QWidget* parent = nullptr);

    // One chip per series, in order, dimmed where its name is in `hidden`.
    void show(const std::vector<PlotSeries>& series, const std::set<std::string>& hidden);
    // The chips shown, in order, and the one that tells of the rest, for tests.
    std::vector<QToolButton*> shownChips() const;
    QToolButton& moreChip() const { return *more_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A click on the chip of this series.
    void toggled(const std::string& name);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Lays out the chips that fit whole from `first_` on, and the chip that tells of the rest.
    void place();
    void addChip();
    // How many chips fit whole from `first`, beside the chip that tells of the rest.
    std::size_t fittingFrom(std::size_t first) const;
    void moveBy(std::ptrdiff_t chips);
    void bringIntoView(std::size_t index);

    // The chips made; the first `count_` stand for the store's series.
    std::vector<QToolButton*> chips_;
    std::size_t count_ = 0;
    QToolButton* more_ = nullptr;
    std::size_t first_ = 0;
    std::size_t shown_ = 0;
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
};

}  // namespace delver::ui
