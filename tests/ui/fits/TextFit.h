// Finds the texts of a window that do not fit the widget that shows them.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace delver::uitest {

// A label, button or picker whose text is cut: its place, text, size and the size it needs.
struct Misfit {
    QString where;
    QString text;
    QSize size;
    QSize needed;
    QString why;
};

// Every shown QLabel, QAbstractButton, QComboBox and empty QLineEdit (its placeholder) in
// `root`'s window (not in other windows it
// owns, such as popups) whose text needs more room than it has, or whose rectangle reaches
// outside a parent that does not scroll. A widget that cuts its text on purpose with "…" sets
// the property "elides" to true and is left out. Texts of item views and documents are not
// looked at. An ElidedLabel may cut its text only where it has no room: it is a misfit when
// its text is cut while the stretch of its own row would make room for the whole of it, and,
// with `elidedWhole` (the windows at their first size), whenever its text is cut.
std::vector<Misfit> misfitsIn(const QWidget& root, bool elidedWhole = false);

// One line per misfit, for a test's failure message.
QString describe(const std::vector<Misfit>& misfits);

}  // namespace delver::uitest
