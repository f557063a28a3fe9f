// The communication log pane: the model's log document, read-only, with a find bar.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace delver {
class CommunicationLog;
}

namespace delver::ui {

class FindBar;

// Shows CommunicationLog::storage itself (no copy): monospaced, read-only, selectable, wrapped at
// the pane's width, without a background of its own. The view registers itself with the buffer;
// the buffer's scroll requests (autoscroll) that arrive in one event-loop turn scroll to the end
// once. Ctrl+F in the pane opens the find bar. The log's colours follow the palette's lightness.
// Hiding or destroying the view keeps the text, which the buffer owns.
// Main thread only; the buffer outlives the view.
class LogView : public QWidget {
    Q_OBJECT

  public:
    explicit LogView(CommunicationLog& buffer, QWidget* parent = nullptr);

    QPlainTextEdit& text() const { return *text_; }
    FindBar& findBar() const { return *findBar_; }
    // Whether the view is scrolled to the end of the log.
    bool isAtEnd() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void scheduleScroll();
    void followAppearance();

    CommunicationLog& buffer_;
    QPlainTextEdit* text_ = nullptr;
    FindBar* findBar_ = nullptr;
    bool scrollQueued_ = false;
};

}  // namespace delver::ui
