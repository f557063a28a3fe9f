// The plate behind the work area: the text-background colour with the faint logo in its middle.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace delver::ui {

// Fills its host (it is a child that follows the host's size and stays below its siblings) with
// the palette's base colour and draws the logo, as a template in the text colour at opacity
// 0.07, in a square of min(460, 0.6 × the smaller side) at the centre. Without a logo image it
// is the plain colour. Clicks pass through and accessibility tools skip it.
// Main thread only; the host owns the backdrop.
class LogoBackdrop : public QWidget {
    Q_OBJECT

  public:
    explicit LogoBackdrop(QWidget& host);

    // The side of the logo's square in an area of this size.
    static int logoSide(QSize area);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QObject* host_;
    QImage cached_;
    QColor cachedTint_;
};

}  // namespace delver::ui
