// A plain mark of the keyboard's place on controls whose style marks it too faintly.
#include "ui/widgets/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// Laid over its host, shown only while the host has the focus.
class FocusRing : public QWidget {
  public:
    FocusRing(QWidget& host, std::function<QColor(const QPalette&)> colour)
        : QWidget(&host), host_(host), colour_(std::move(colour)) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        host.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &host_) {
            switch (event->type()) {
                case QEvent::FocusIn:
                    setGeometry(host_.rect());
                    // Above the children the host made since, such as a scroll area's viewport.
                    raise();
                    show();
                    break;
                case QEvent::FocusOut:
                    hide();
                    break;
                case QEvent::Resize:
                    setGeometry(host_.rect());
                    break;
                default:
                    break;
            }
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& palette = host_.palette();
        painter.setPen(QPen(colour_ ? colour_(palette) : Theme::themeForeground(palette), 2.0));
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0), 5.0, 5.0);
        painter.drawPath(ring);
    }

  private:
    QWidget& host_;
    std::function<QColor(const QPalette&)> colour_;
};

}  // namespace

void showFocusRing(QWidget& widget, std::function<QColor(const QPalette&)> colour) {
    new FocusRing(widget, std::move(colour));
}

}  // namespace delver::ui
