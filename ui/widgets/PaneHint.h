// The centred hint of an empty pane or table: a large symbol over a short text.
#pragma once

#include <QWidget>

class QLabel;

namespace delver::ui {

enum class IconName;
class SymbolLabel;

// A symbol (26 on the desktop scale, light) over the text, centred line by line in at most 260
// width, both in the secondary colour, inset 16 on every edge. Clicks pass through it. It sets no
// frame of its own: the caller lays it out, or has it keep itself centred in its parent (for
// example over an empty table's viewport). Main thread only.
class PaneHint : public QWidget {
    Q_OBJECT

  public:
    PaneHint(IconName symbol, const QString& text, QWidget* parent = nullptr);

    void setHint(IconName symbol, const QString& text);
    QString text() const;
    // From now on the hint stands at its own size in the middle of its parent, however the
    // parent or the text changes.
    void keepCentred();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeCentred();

    bool centred_ = false;
    SymbolLabel* symbol_ = nullptr;
    QLabel* text_ = nullptr;
};

}  // namespace delver::ui
