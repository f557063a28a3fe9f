// A one-line label that cuts its text with an ellipsis where it does not fit.
#pragma once

#include <QWidget>

namespace delver::ui {

// Plain text on one line, never read as markup, cut at the side `mode` names when narrower than
// the text; drawn against the right edge unless told otherwise. Its minimum width is small, so a
// layout can squeeze it. Main thread only.
class ElidedLabel : public QWidget {
    Q_OBJECT

  public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);
    const QString& text() const { return text_; }
    // What is drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::TextElideMode mode_;
    Qt::Alignment alignment_ = Qt::AlignRight | Qt::AlignVCenter;
    QString text_;
};

}  // namespace delver::ui
