/*
 * Finds the resource bundle once per process and serves the logo and the help screenshots.
 * foundBundle keeps the search over bundleCandidates in a function-local static. bundle and
 * requireBundle turn a missing bundle into a fatal stop, while helpScreenshot just returns
 * nothing. bundleIn runs the same search on the folders it is given, without caching. The logo is
 * made from the built-in SVG text once and kept.
 */
#include "assets/Assets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace delver::Assets {

namespace fs = std::filesystem;

namespace {

// Lists every searched folder so the message shows where the bundle was expected; stderr is
// flushed first because abort may not flush streams.
[[noreturn]] void bundleMissing(const std::vector<fs::path>& searched) {
    std::fputs("Fatal error: unable to find bundle named Corvane_Assets\n", stderr);
    for (const auto& folder : searched) {
        std::fprintf(stderr, "  looked in %s\n", folder.c_str());
    }
    std::fflush(stderr);
    std::abort();
}

std::optional<QImage> loadImage(const fs::path& file) {
    QImage image;
    // A file that exists but cannot be decoded counts as missing, so the caller moves on to the
    // English screenshot.
    if (!image.load(QString::fromStdString(file.string())) || image.isNull()) {
        return std::nullopt;
    }
    return image;
}

}  // namespace

const std::optional<ResourceBundle>& foundBundle() {
    static const std::optional<ResourceBundle> found =
        findBundle(bundleCandidates(programFolder()), bundleName);
    return found;
}

const ResourceBundle& bundle() {
    const auto& found = foundBundle();
    // The search result is cached, so a missing bundle aborts on every call without a new search;
    // the folders are worked out again only to list them.
    if (!found) {
        bundleMissing(bundleCandidates(programFolder()));
    }
    return *found;
}

void requireBundle() {
    (void)bundle();
}

ResourceBundle bundleIn(const std::vector<fs::path>& candidates) {
    auto found = findBundle(candidates, bundleName);
    if (!found) {
        bundleMissing(candidates);
    }
    return std::move(*found);
}

const std::optional<TemplateImage>& logo() {
    static const std::optional<TemplateImage> image = [] {
        const auto svg = logoSVG();
        return TemplateImage::fromSVG(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    }();
    return image;
}

std::optional<QImage> helpScreenshot(std::string_view name, std::string_view languageCode) {
    const auto& found = foundBundle();
    if (!found) {
        return std::nullopt;
    }
    return helpScreenshot(*found, name, languageCode);
}

std::optional<QImage> helpScreenshot(const ResourceBundle& bundle, std::string_view name,
                                     std::string_view languageCode) {
    // Example: name "main" with code "de" tries "main-de.png", then "main-en.png"; with code "en"
    // the English file is simply tried twice.
    for (const std::string_view code : {languageCode, std::string_view("en")}) {
        const std::string resource = std::string(name) + "-" + std::string(code);
        if (const auto file =
                bundle.urlForResource(resource, screenshotExtension, screenshotFolder)) {
            if (auto image = loadImage(*file)) {
                return image;
            }
        }
    }
    return std::nullopt;
}

}  // namespace delver::Assets
