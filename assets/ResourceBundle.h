#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace delver {

// A folder of resources that ships beside the program.
class ResourceBundle {
  public:
    // The bundle at this location, when it is a folder.
    static std::optional<ResourceBundle> open(const std::filesystem::path& location);

    const std::filesystem::path& location() const { return location_; }

    // The file "<name>.<extension>" in the subfolder, when it is there as a regular file.
    std::optional<std::filesystem::path> urlForResource(std::string_view name,
                                                        std::string_view extension,
                                                        std::string_view subdirectory) const;

  private:
    explicit ResourceBundle(std::filesystem::path location) : location_(std::move(location)) {}

    std::filesystem::path location_;
};

// The first candidate folder that holds a bundle of this name, in the candidates' order.
std::optional<ResourceBundle> findBundle(const std::vector<std::filesystem::path>& candidates,
                                         std::string_view bundleName);

// Where the program's bundle may stand, in the order they are tried: the installed resource
// folder (<prefix>/share/bacnet-delver for a program in <prefix>/bin), then the program's folder.
std::vector<std::filesystem::path> bundleCandidates(const std::filesystem::path& programFolder);

// The folder of the running program.
std::filesystem::path programFolder();

}  // namespace delver
