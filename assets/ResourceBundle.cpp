/*
 * Works out where the resource folder stands and finds files in it. programFolder gives the
 * running program's folder, and bundleCandidates turns it into an ordered list of folders.
 * findBundle opens the first folder holding the bundle's name, and urlForResource builds paths
 * inside it, checking that each file is there. File system errors are caught through error codes
 * and read as absence.
 */
#include "assets/ResourceBundle.h"

#include <QCoreApplication>
#include <string>
#include <system_error>

namespace delver {

namespace fs = std::filesystem;

std::optional<ResourceBundle> ResourceBundle::open(const fs::path& location) {
    std::error_code error;
    // An error from is_directory, such as no access, leaves it false, so the location counts as no
    // bundle and nothing is thrown.
    if (location.empty() || !fs::is_directory(location, error)) {
        return std::nullopt;
    }
    return ResourceBundle(location);
}

std::optional<fs::path> ResourceBundle::urlForResource(std::string_view name,
                                                       std::string_view extension,
                                                       std::string_view subdirectory) const {
    std::string fileName(name);
    // An empty extension gives the bare name, with no trailing dot.
    if (!extension.empty()) {
        fileName += '.';
        fileName += extension;
    }
    const fs::path file = location_ / fs::path(subdirectory) / fs::path(fileName);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

std::optional<ResourceBundle> findBundle(const std::vector<fs::path>& candidates,
                                         std::string_view bundleName) {
    for (const auto& candidate : candidates) {
        // An empty candidate is skipped so that the bundle name is not resolved against the
        // current directory.
        if (candidate.empty()) {
            continue;
        }
        if (auto bundle = ResourceBundle::open(candidate / fs::path(bundleName))) {
            return bundle;
        }
    }
    return std::nullopt;
}

std::vector<fs::path> bundleCandidates(const fs::path& programFolder) {
    if (programFolder.empty()) {
        return {};
    }
    // Example: /usr/bin gives /usr/share/bacnet-delver, then /usr/bin; lexically_normal removes
    // the ".." as text without following links.
    return {
        (programFolder / ".." / "share" / "bacnet-delver").lexically_normal(),
        programFolder.lexically_normal(),
    };
}

fs::path programFolder() {
    // Before an application object exists, the program's own path is read from /proc/self/exe; on
    // failure the empty path makes bundleCandidates return no folders.
    if (QCoreApplication::instance() != nullptr) {
        return fs::path(QCoreApplication::applicationDirPath().toStdString());
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

}  // namespace delver
