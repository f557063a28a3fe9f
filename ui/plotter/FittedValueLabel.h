// The large value of a plotter card: rounded digits that shrink to fit the card's width.
#pragma once

#include <QLabel>

namespace delver::ui {

// A one-line plain-text label. When the text is wider than the label, the font shrinks down to
// `minimumScale` of its size; only a text still too wide then is cut with an ellipsis. Its
// minimum width is small, so a layout may narrow it. `Look::rounded` draws the glyphs with rounded
// corners (the outline stroked with round joins in the text colour), the look of a card's large
// value. Main thread only.
class FittedValueLabel : public QLabel {
    Q_OBJECT

  public:
    enum class Look { plain, rounded };

    FittedValueLabel(const QFont& font, double minimumScale, Look look, QWidget* parent = nullptr);

    // The scale of the font at the label's present width, 1 when the text fits as it is.
    double fittedScale() const;
    // The text as drawn at the present width (cut only below the smallest scale).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Fit {
        QFont font;
        double scale;
        QString text;
    };
    Fit fit() const;

    double minimumScale_;
    double rounding_;
};

}  // namespace delver::ui
