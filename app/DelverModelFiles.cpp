// Saving the communication log and exporting the object table and trend records as CSV.
#include <QLocale>
#include <QString>

#include "app/CSVRows.h"
#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/FileNames.h"
#include "app/ModelDialogs.h"
#include "app/WholeFile.h"
#include "localization/L10nDevices.h"
#include "localization/L10nErrors.h"
#include "protocol/CSVTable.h"

namespace delver {

void DelverModel::saveLog() {
    if (!dialogs_) {
        return;
    }
    const std::string proposed = logFileName(std::chrono::system_clock::now());
    const std::optional<std::string> path = dialogs_->saveLocation(proposed, "txt");
    if (!path || path->empty()) {
        return;
    }
    // Taken after the panel has closed: the lines logged while it was open belong in the file.
    writeWholeFile(*path, output_->plainText().toStdString());
}

void DelverModel::exportObjectsCSV() {
    const std::optional<DeviceEntry> device = selectedDevice();
    if (!device) {
        return;
    }
    saveCSV(objectsCSVRows(filteredObjects()), displayName(*device) + "-objects");
}

void DelverModel::exportTrendCSV() {
    if (!selectedObjectID_ || trend_.empty()) {
        return;
    }
    const ObjectID object = *selectedObjectID_;
    std::string name;
    if (const std::optional<DeviceEntry> device = selectedDevice()) {
        auto row = std::find_if(device->objects.begin(), device->objects.end(),
                                [&](const ObjectEntry& entry) { return entry.id == object; });
        if (row != device->objects.end()) {
            name = row->name;
        }
    }
    if (name.empty()) {
        name = "trend-" + std::to_string(object.instance());
    }
    saveCSV(trendCSVRows(trend_), name);
}

void DelverModel::saveCSV(const std::vector<std::vector<std::string>>& rows,
                          const std::string& name) {
    if (!dialogs_) {
        return;
    }
    // The rows are the caller's copy: the panel's event loop cannot change them.
    const std::optional<std::string> path = dialogs_->saveLocation(csvFileName(name), "csv");
    if (!path || path->empty()) {
        return;
    }
    const bool semicolon = CSVTable::usesSemicolon(QLocale().decimalPoint().toStdString());
    writeWholeFile(*path, CSVTable::text(rows, semicolon));
}

void DelverModel::writeWholeFile(const std::string& path, const std::string& contents) {
    if (const std::optional<std::string> reason = delver::writeWholeFile(path, contents)) {
        setErrorMessage(L10n::Errors::saveFailed(*reason));
    }
}

}  // namespace delver
