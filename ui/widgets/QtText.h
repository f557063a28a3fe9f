// The windows' one bridge from the model's UTF-8 texts to Qt's strings.
#pragma once

#include <QString>
#include <string>

namespace delver::ui {

// A UTF-8 text (as localization and the model give it) as a QString.
inline QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace delver::ui
