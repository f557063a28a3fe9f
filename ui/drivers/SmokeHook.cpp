// The smoke test's driver inside the real program: Start, wait for a device, grab, quit.
#include "ui/drivers/SmokeHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include "app/DelverModel.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Menus.h"
#include "ui/widgets/ElidedLabel.h"

namespace delver::ui {

namespace {

// Reads the display text of every column of the first 500 top-level rows; children of tree rows
// are not read. A view without a model adds nothing.
void addItemTexts(const QAbstractItemView& view, QStringList& texts) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) {
        return;
    }
    // The first few hundred rows are plenty for a smoke run.
    const int rows = std::min(model->rowCount(), 500);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            texts << model->data(model->index(row, column), Qt::DisplayRole).toString();
        }
    }
}

}  // namespace

// No hook unless DELVER_SMOKE_DIR names an existing folder. A timeout that is not a number or is
// at most zero, such as "abc" or "0", becomes 60000. An empty DELVER_SMOKE_DEVICE is allowed, but
// then poll never finds a match and the run ends by timeout with status 3.
SmokeHook* SmokeHook::installFromEnvironment(MainWindow& window) {
    const QString folder = qEnvironmentVariable("DELVER_SMOKE_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) {
        return nullptr;
    }
    bool ok = false;
    int timeout = qEnvironmentVariableIntValue("DELVER_SMOKE_TIMEOUT_MS", &ok);
    if (!ok || timeout <= 0) {
        timeout = 60'000;
    }
    return new SmokeHook(window, folder, qEnvironmentVariable("DELVER_SMOKE_DEVICE"), timeout);
}

SmokeHook::SmokeHook(MainWindow& window, QString folder, QString deviceName, int timeoutMs)
    : QObject(&window),
      window_(window),
      folder_(std::move(folder)),
      deviceName_(std::move(deviceName)),
      timeoutMs_(timeoutMs) {
    QTimer::singleShot(0, this, &SmokeHook::begin);
}

// findChildren visits every descendant, not just direct children; hidden widgets are skipped. Only
// the first matching widget type in this order contributes its text, while any visible widget's
// accessible name is added as well. Empty strings are removed at the end.
QStringList SmokeHook::visibleTexts(const QWidget& root) {
    QStringList texts;
    const QList<QWidget*> widgets = root.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            texts << field->text();
        } else if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
            texts << elided->text();
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            addItemTexts(*view, texts);
        }
        if (!widget->accessibleName().isEmpty()) {
            texts << widget->accessibleName();
        }
    }
    texts.removeAll(QString());
    return texts;
}

void SmokeHook::begin() {
    startedAt_ = QDateTime::currentMSecsSinceEpoch();
    window_.menus().startStop()->trigger();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SmokeHook::poll);
    timer->start(100);
}

void SmokeHook::poll() {
    const QStringList texts = visibleTexts(window_);
    // This is a substring match, so a row such as "Boiler 3 (ready)" counts for "Boiler 3". A find
    // is checked before the timeout, so a device that shows on the last tick still passes.
    const bool found = !deviceName_.isEmpty() &&
                       std::any_of(texts.begin(), texts.end(), [this](const QString& text) {
                           return text.contains(deviceName_);
                       });
    if (found) {
        finish(true);
    } else if (QDateTime::currentMSecsSinceEpoch() - startedAt_ > timeoutMs_) {
        finish(false);
    }
}

// Runs for both outcomes, so window.png and report.txt are written whether or not the device was
// found.
void SmokeHook::finish(bool found) {
    // Let the window draw what it has just received before grabbing it.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
    const QImage image = window_.grab().toImage();
    image.save(QDir(folder_).filePath(QStringLiteral("window.png")));
    QSet<QRgb> colours;
    // Samples every third pixel in each direction; a 1280x800 grab reads 427x267 pixels and counts
    // their distinct colours for the report.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y));
        }
    }
    QFile report(QDir(folder_).filePath(QStringLiteral("report.txt")));
    // Truncate replaces any report from an earlier run; if the file cannot be opened, no report is
    // written and the run still ends.
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&report);
        out << "found=" << (found ? "yes" : "no") << '\n';
        out << "running=" << (window_.model().isRunning() ? "yes" : "no") << '\n';
        out << "devices=" << window_.model().devices().size() << '\n';
        out << "size=" << image.width() << 'x' << image.height() << '\n';
        out << "colours=" << colours.size() << '\n';
        out << "title=" << window_.windowTitle() << '\n';
    }
    // A find closes the window; otherwise the run ends with status 3.
    if (found) {
        window_.close();
    } else {
        QCoreApplication::exit(3);
    }
}

}  // namespace delver::ui
