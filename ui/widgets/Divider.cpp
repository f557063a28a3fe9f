// The thin horizontal line between the parts of a pane or bar.
#include "ui/widgets/Divider.h"

#include <QFrame>
#include <QPalette>

namespace delver::ui {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace delver::ui
