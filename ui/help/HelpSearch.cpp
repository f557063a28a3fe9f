// The help window's search: which topics a search text lists and what stays selected.
#include "ui/help/HelpSearch.h"

#include <algorithm>

#include "ui/widgets/ShortcutNames.h"

namespace delver::ui {

namespace {

bool isBlankOrTab(QChar c) {
    // Only spaces and tabs count; line breaks are kept.
    return c == u' ' || c == u'\t';
}

}  // namespace

// Walks in from both ends; an all-blank text such as "  \t " leaves first at end and gives an
// empty query.
QString trimmedHelpQuery(const QString& searchText) {
    qsizetype first = 0;
    qsizetype end = searchText.size();
    while (first < end && isBlankOrTab(searchText[first])) {
        ++first;
    }
    while (end > first && isBlankOrTab(searchText[end - 1])) {
        --end;
    }
    return searchText.mid(first, end - first);
}

std::vector<std::size_t> filteredHelpTopics(const std::vector<HelpTopic>& topics,
                                            const QString& searchText) {
    const QString query = trimmedHelpQuery(searchText);
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        // The text as the topic shows it: shortcuts named as the menus name them.
        if (query.isEmpty() ||
            withShortcutNames(topics[i].searchText()).contains(query, Qt::CaseInsensitive)) {
            listed.push_back(i);
        }
    }
    return listed;
}

std::optional<std::string> selectionAfterSearch(const std::vector<HelpTopic>& topics,
                                                const std::optional<std::string>& selection,
                                                const QString& searchText) {
    const std::vector<std::size_t> listed = filteredHelpTopics(topics, searchText);
    if (listed.empty()) {
        // With nothing listed the selection is kept, even though it is hidden.
        return selection;
    }
    const bool stillListed = selection.has_value() &&
                             std::any_of(listed.begin(), listed.end(),
                                         [&](std::size_t i) { return topics[i].id == *selection; });
    if (stillListed) {
        return selection;
    }
    // Otherwise the first listed topic is selected: a selection not among listed positions {2, 5}
    // becomes topics[2].id.
    return topics[listed.front()].id;
}

}  // namespace delver::ui
