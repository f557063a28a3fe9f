// The log's find bar: incremental search with next, previous and close.
#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace delver::ui {

// A bar over a read-only text view. Typing searches at once (case-insensitively) from the start
// of the current match, so a growing word stays on its match; Enter goes to the next match and
// Shift+Enter to the previous one, wrapping at either end; Escape closes the bar and gives the
// focus back to the text. The current match is selected and highlighted. Main thread only; the
// text view outlives the bar.
class FindBar : public QWidget {
    Q_OBJECT

  public:
    explicit FindBar(QPlainTextEdit& text, QWidget* parent = nullptr);

    // Shows the bar with its field focused and its text selected.
    void open();
    void close();
    void findNext();
    void findPrevious();
    // Whether the last search found its text.
    bool found() const { return found_; }
    QLineEdit& field() const { return *field_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Searches from `from` in the direction given, wrapping once.
    void search(int from, QTextDocument::FindFlags flags);
    void highlight(const QTextCursor& match);

    QPlainTextEdit& text_;
    QLineEdit* field_ = nullptr;
    QLabel* notFound_ = nullptr;
    bool found_ = false;
};

}  // namespace delver::ui
