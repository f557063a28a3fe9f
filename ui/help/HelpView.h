// The help window's content: a searchable list of the topics beside the selected topic.
#pragma once

#include <QObject>
#include <QSplitter>
#include <optional>
#include <string>
#include <vector>

#include "localization/HelpTopic.h"
#include "ui/help/HelpTopicView.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace delver::ui {

// What one help window remembers while open: the selected topic's id and the search text. It
// starts at the first topic with an empty search. Main thread only.
class HelpViewState : public QObject {
    Q_OBJECT

  public:
    explicit HelpViewState(const std::vector<HelpTopic>& topics, QObject* parent = nullptr);

    const std::optional<std::string>& selection() const { return selection_; }
    const QString& searchText() const { return searchText_; }

    void setSelection(std::optional<std::string> id);
    // Sets the text and then applies the selection rule over `topics` (see HelpSearch.h).
    void setSearchText(const QString& text, const std::vector<HelpTopic>& topics);

  signals:
    void selectionChanged();
    void searchTextChanged();

  private:
    std::optional<std::string> selection_;
    QString searchText_;
};

// The sidebar (search field, topic list, "No topics found") and the detail (the topic whose id
// is selected, from all topics, not only the listed ones). Escape in a search field that holds
// text clears it and goes no further (the window's Escape closes it otherwise). The topics are
// fixed for the view's life. Main thread only.
class HelpView : public QSplitter {
    Q_OBJECT

  public:
    // `language`: the language the topics are written in, for their screenshots.
    HelpView(std::vector<HelpTopic> topics, HelpScreenshotLookup screenshots, Language language,
             QWidget* parent = nullptr);

    HelpViewState& state() { return state_; }
    const std::vector<HelpTopic>& topics() const { return topics_; }
    // The topics the sidebar lists now, in order.
    std::vector<std::string> listedIds() const;

  private:
    void refillList();
    void showSelection();
    void placeEmptyNote();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<HelpTopic> topics_;
    HelpViewState state_;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* emptyNote_ = nullptr;
    HelpTopicView* detail_ = nullptr;
    bool filling_ = false;  // the list is being refilled: its signals are not the user's
};

}  // namespace delver::ui
