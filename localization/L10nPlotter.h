#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delver::L10n::Plotter {

// The graph of plotted objects, its options and cards.
std::string plotterToggle();
std::string plotterHelp();
std::string valueNumber(std::int64_t n);
std::string points();
std::string options();
std::string optionsHelp();
std::string statisticsToggle();
std::string statisticsHelp();
std::string min();
std::string max();
std::string avg();
std::string layout();
// "stacked" and "cards" (whole, case-sensitive) name those layouts; any other text the one chart.
std::string layoutName(std::string_view rawValue);
std::string layoutNote();
std::string enlargeHelp();
std::string closeHelp();
std::string previousHelp();
std::string nextHelp();
std::string flatLinesNote();
std::string smoothLinesToggle();
std::string smoothLinesHelp();
std::string pauseButton();
std::string resumeButton();
std::string clearGraphButton();
std::string emptyTitle();
// Two lines of inline Markdown; the bold command is showInGraphButton().
std::string emptyText();
std::string legendHelp();
// "6 more lines": the lines a strip or table has no room to show.
std::string moreLines(std::int64_t n);
std::string paused();
std::string showInGraphButton();
std::string removeFromGraphButton();
std::string showInGraphHelp();
std::string shownInGraphHelp();
std::string graphFull();

}  // namespace delver::L10n::Plotter
