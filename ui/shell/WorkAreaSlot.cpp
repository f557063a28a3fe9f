// A place in the main window that another part of the windows fills with its pane.
#include "ui/shell/WorkAreaSlot.h"

#include <QVBoxLayout>

namespace delver::ui {

WorkAreaSlot::WorkAreaSlot(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void WorkAreaSlot::place(QWidget* pane) {
    if (pane == pane_) {
        return;
    }
    delete pane_.data();
    pane_ = pane;
    if (pane != nullptr) {
        pane->setParent(this);
        layout()->addWidget(pane);
        pane->show();
    }
}

}  // namespace delver::ui
