// The heading of a pane: a symbol and a title on one line, spanning the pane.
#pragma once

#include <QWidget>

class QLabel;

namespace delver::ui {

enum class IconName;
class SymbolLabel;

// The symbol and the title in the callout style at medium weight, secondary colour, one line,
// insets 10 by 6, starting at the leading edge. Main thread only.
class PaneTitle : public QWidget {
    Q_OBJECT

  public:
    PaneTitle(const QString& text, IconName symbol, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

  private:
    SymbolLabel* symbol_ = nullptr;
    QLabel* text_ = nullptr;
};

}  // namespace delver::ui
