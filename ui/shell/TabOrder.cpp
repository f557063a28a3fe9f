// Tab order for widgets made after the window around them.
#include "ui/shell/TabOrder.h"

#include <QWidget>
#include <vector>

namespace delver::ui {

namespace {

bool isTabStop(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

bool within(const QWidget& root, const QWidget& widget) {
    return &widget == &root || root.isAncestorOf(&widget);
}

}  // namespace

void placeTabStopsAfter(QWidget& before, QWidget& late) {
    QWidget* anchor = &before;
    std::vector<QWidget*> moved;
    QWidget* window = before.window();
    QWidget* next = window;
    // One pass round the window's focus chain, which is circular and ends back at the window: the
    // anchor becomes the last Tab stop met inside `before`, and the Tab stops inside `late` are
    // gathered in chain order.
    do {
        if (within(before, *next) && isTabStop(*next)) {
            anchor = next;
        } else if (within(late, *next) && isTabStop(*next)) {
            moved.push_back(next);
        }
        next = next->nextInFocusChain();
    } while (next != window);
    // Chaining each stop after the previous one keeps their order.
    for (QWidget* stop : moved) {
        QWidget::setTabOrder(anchor, stop);
        anchor = stop;
    }
}

}  // namespace delver::ui
