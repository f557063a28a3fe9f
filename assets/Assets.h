#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/ResourceBundle.h"
#include "assets/TemplateImage.h"

// What the application needs besides texts: the resource bundle beside the program, the logo
// and the help screenshots.
namespace delver::Assets {

inline constexpr std::string_view bundleName = "Corvane_Assets.bundle";
inline constexpr std::string_view screenshotFolder = "HelpScreenshots";
inline constexpr std::string_view screenshotExtension = "png";

// The program's resource bundle, looked for once (bundleCandidates of the program's folder)
// and kept for the life of the process; none when it is missing. Never stops the program.
const std::optional<ResourceBundle>& foundBundle();

// The program's resource bundle; stops the program with the fatal error
// "unable to find bundle named Corvane_Assets" when it is missing.
const ResourceBundle& bundle();

// The application calls this once at start, before any window opens, so that a missing
// bundle stops it there and never in the middle of a session.
void requireBundle();

// The bundle among these candidates, or the same fatal error.
ResourceBundle bundleIn(const std::vector<std::filesystem::path>& candidates);

// The logo's SVG text, stored in the program.
std::string_view logoSVG();

// The logo, made once from logoSVG; none when no image can be made of it.
const std::optional<TemplateImage>& logo();

// The help screenshot "<name>-<languageCode>.png" in the bundle's "HelpScreenshots" folder,
// else the English one "<name>-en.png"; a file that cannot be read as an image counts as
// missing. Looked up anew on every call; none without a bundle.
std::optional<QImage> helpScreenshot(std::string_view name, std::string_view languageCode);
std::optional<QImage> helpScreenshot(const ResourceBundle& bundle, std::string_view name,
                                     std::string_view languageCode);

}  // namespace delver::Assets
