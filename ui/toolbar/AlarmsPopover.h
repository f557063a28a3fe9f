// The alarms popover's content: the selected device's event summaries or in-alarm objects.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "app/ModelTypes.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ElidedLabel;

// One event: an orange bell (with a badge while unacknowledged), the object's short text and
// name, and its state, time and acknowledgement on a second line; the whole row is clickable.
class AlarmRow : public QAbstractButton {
    Q_OBJECT

  public:
    AlarmRow(const EventRow& event, QWidget* parent = nullptr);

    // The two lines as shown.
    QString firstLine() const;
    bool badged() const { return badged_; }
    ObjectID objectID() const { return id_; }

    // "AI 3 · name" (no " · " without a name) and the non-empty of state, since and the
    // acknowledgement text joined with " · ".
    static QString firstLineText(const EventRow& event);
    static QString secondLineText(const EventRow& event);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ObjectID id_;
    bool badged_ = false;
    ElidedLabel* first_ = nullptr;
    ElidedLabel* second_ = nullptr;
};

// A header (bell with "Reading…" or the event count, a spinner while a read runs, Read again),
// the status-flags note when the rows come from status flags, then the rows (at most 360 high,
// scrolling) or the "no alarms" text. It starts no read when shown: the toolbar does that. A
// click on a row clears the object filter, selects the row's object and then closes the popover
// through `dismiss` (queued, because closing deletes this view). Rows are rebuilt from the
// model's published events each time they change. Main thread only; the model outlives it.
class AlarmsView : public QWidget {
    Q_OBJECT

  public:
    AlarmsView(DelverModel& model, std::function<void()> dismiss, QWidget* parent = nullptr);

    QString headerText() const;
    QToolButton& readAgainButton() const { return *readAgain_; }
    QProgressBar& spinner() const { return *spinner_; }
    QLabel& note() const { return *note_; }
    QLabel& emptyText() const { return *empty_; }
    QScrollArea& list() const { return *scroll_; }
    QList<AlarmRow*> rows() const;

  private:
    void follow();
    void rebuildRows();
    void rowClicked(ObjectID id);

    DelverModel& model_;
    std::function<void()> dismiss_;
    QLabel* header_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QToolButton* readAgain_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rowsBox_ = nullptr;
};

}  // namespace delver::ui
