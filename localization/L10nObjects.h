#pragma once

#include <string>

namespace delver::L10n::Objects {

// Column names of the object table, also the header of the objects CSV file.
std::string typeColumn();
std::string numberColumn();
std::string nameColumn();
std::string valueColumn();
std::string unitColumn();
std::string statusColumn();
std::string descriptionColumn();
std::string selectDevice();
std::string noObjectsMatch();

}  // namespace delver::L10n::Objects
