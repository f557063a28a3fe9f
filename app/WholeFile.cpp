// Whole-file writes through QSaveFile, with every failure of the system seen and reported.
#include "app/WholeFile.h"

#include <unistd.h>

#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace delver {

namespace {

// Bytes handed to the system per write.
constexpr std::size_t chunkBytes = 1 << 20;

std::string systemReason(int error) {
    return std::system_category().message(error);
}

// Qt's text of the failure, or the system's when Qt has none to give.
std::string reasonOf(const QSaveFile& file, int error) {
    const QString text = file.errorString();
    if (!text.isEmpty() && text != QStringLiteral("Unknown error")) {
        return text.toStdString();
    }
    return systemReason(error != 0 ? error : EIO);
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view contents) {
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered, each write reaches the system at once and a full disk fails the write that
    // meets it. Buffered, the last bytes would only be flushed inside commit(), which loses
    // that failure and renames the short file over the earlier one.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return reasonOf(file, errno);
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const std::size_t size = std::min(chunkBytes, contents.size() - written);
        errno = 0;
        const qint64 count = file.write(contents.data() + written, static_cast<qint64>(size));
        if (count <= 0) {
            const std::string reason = reasonOf(file, errno);
            file.cancelWriting();
            return reason;
        }
        written += static_cast<std::size_t>(count);
    }
    // Network file systems, and quotas on some others, tell of a lack of space only when the
    // data goes to disk; commit() would ignore that failure too.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const std::string reason = systemReason(errno);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit()) {
        return reasonOf(file, errno);
    }
    return std::nullopt;
}

}  // namespace delver
