// Three help topics with a block of every kind for the help search's and the help view's tests.
#pragma once

#include <vector>

#include "localization/HelpTopics.h"

namespace delver::ui::helptest {

// "getting-started": a paragraph and a screenshot; "writing": bullets and a one-row table;
// "shortcuts": a three-row table and a tip.
inline std::vector<HelpTopic> sampleTopics() {
    return {
        HelpTopic{"getting-started",
                  "Getting Started",
                  "play.circle",
                  {HelpBlock::paragraph("Press **Start** to listen."),
                   HelpBlock::screenshot("overview-picture", "The main window at work")}},
        HelpTopic{"writing",
                  "Writing Values",
                  "pencil",
                  {HelpBlock::bullets({"Pick a priority", "Relinquish with NULL"}),
                   HelpBlock::table({{"Key", "Value"}})}},
        HelpTopic{
            "shortcuts",
            "Keyboard Shortcuts",
            "keyboard",
            {HelpBlock::table(
                 {{"Ctrl+R", "Refresh the selected object"}, {"F1", "Help"}, {"Ctrl+F", "Find"}}),
             HelpBlock::tip("Press F1 anywhere.")}},
    };
}

}  // namespace delver::ui::helptest
