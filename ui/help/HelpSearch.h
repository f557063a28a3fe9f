// The help window's search: which topics a search text lists and what stays selected.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "localization/HelpTopic.h"

namespace delver::ui {

// The search text without leading and trailing blanks and tabs (line breaks stay).
QString trimmedHelpQuery(const QString& searchText);

// The positions in `topics`, in order, of the topics the sidebar lists for this search text:
// all of them for a blank query, else those whose searchText() holds the query, ignoring case.
std::vector<std::size_t> filteredHelpTopics(const std::vector<HelpTopic>& topics,
                                            const QString& searchText);

// The selection after the search text changed to `searchText`: unchanged when nothing is listed
// or the selected topic is still listed, else the first listed topic's id.
std::optional<std::string> selectionAfterSearch(const std::vector<HelpTopic>& topics,
                                                const std::optional<std::string>& selection,
                                                const QString& searchText);

}  // namespace delver::ui
