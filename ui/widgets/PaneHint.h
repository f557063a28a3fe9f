// The centred hint of an empty pane or table: a large symbol over a short text.
#pragma once

#include <QWidget>

class QLabel;

namespace delver::ui {

enum class IconName;
class SymbolLabel;

// A symbol (26 on the desktop scale, light) over the text, centred line by line in at most 260
// width, both in the secondary colour, inset 16 on every edge. It sets no frame of its own: the
// caller positions it (for example centred over an empty table). Main thread only.
class PaneHint : public QWidget {
    Q_OBJECT

  public:
    PaneHint(IconName symbol, const QString& text, QWidget* parent = nullptr);

    void setHint(IconName symbol, const QString& text);
    QString text() const;

  private:
    SymbolLabel* symbol_ = nullptr;
    QLabel* text_ = nullptr;
};

}  // namespace delver::ui
