// Texts that quote the program's keyboard shortcuts, with each named as the menus name it.
#include "ui/widgets/ShortcutNames.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "localization/Shortcuts.h"

namespace delver::ui {

namespace {

QString portable(std::string_view keys) {
    return QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size()));
}

// The program's shortcuts as they are written in texts. The longest first, so "Ctrl+Shift+F" is
// never read as "Ctrl+S" and more; and only whole names, not the start of a longer one.
QRegularExpression quotedShortcuts() {
    QStringList names;
    for (const Shortcuts::Shortcut& shortcut : Shortcuts::all) {
        names << portable(shortcut.keys);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList alternatives;
    for (const QString& name : names) {
        alternatives << QRegularExpression::escape(name);
    }
    return QRegularExpression(QStringLiteral("(?<![\\w+])(") + alternatives.join(QLatin1Char('|')) +
                              QStringLiteral(")(?![\\w+])"));
}

}  // namespace

QString withShortcutNames(const QString& text) {
    // Made once: the window quotes shortcuts in a dozen texts as it is built.
    static const QRegularExpression quoted = quotedShortcuts();
    QString named;
    qsizetype from = 0;
    for (auto match = quoted.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        named += QStringView(text).sliced(from, found.capturedStart() - from);
        named += QKeySequence(found.captured(), QKeySequence::PortableText)
                     .toString(QKeySequence::NativeText);
        from = found.capturedEnd();
    }
    named += QStringView(text).sliced(from);
    return named;
}

QString withShortcutNames(const std::string& text) {
    return withShortcutNames(QString::fromStdString(text));
}

}  // namespace delver::ui
