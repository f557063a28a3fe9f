// The rows of the property list: the selected object's properties, updated in place.
#include "ui/properties/PropertyTableModel.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "app/DelverModel.h"
#include "localization/L10nObjects.h"
#include "localization/L10nProperties.h"
#include "protocol/BACnetNames.h"
#include "protocol/OneLineText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// Each step of the loop moves past one grapheme, and a grapheme can span several UTF-16 units. For
// example, "e" plus a combining acute accent, then "x", with count 1 has size 3, so the loop runs;
// the first boundary is at 2 and the result is the accented e alone.
QString firstCharacters(const QString& text, int count) {
    // A grapheme takes at least one UTF-16 unit, so a text of at most count units has at most
    // count graphemes.
    if (text.size() <= count) {
        return text;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    // toNextBoundary returns -1 once it passes the end, so a text with fewer than count graphemes
    // falls through and is returned whole.
    while (graphemes.toNextBoundary() >= 0) {
        if (++seen == count) {
            return text.left(graphemes.position());
        }
    }
    return text;
}

// The monospaced font is built once here and handed out for every value cell in data.
PropertyTableModel::PropertyTableModel(DelverModel& model, QObject* parent)
    : InPlaceRows(parent), model_(model), monospaced_(textFont(TextStyle::body, true)) {}

void PropertyTableModel::sync() {
    // Rows are matched by property id, so a reread updates matching rows in place instead of
    // resetting the model.
    syncRows(model_.properties(), [](const PropertyRow& row) { return row.id; });
}

void PropertyTableModel::setPalette(const QPalette& palette) {
    palette_ = palette;
    // On an empty model index(0, 0) would be invalid, so there is nothing to signal. Only the
    // foreground changes, because it is the only role that reads the palette.
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1),
                         {Qt::ForegroundRole});
    }
}

int PropertyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

// Linear search; -1 means the property has no row.
int PropertyTableModel::rowOf(PropertyID id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<PropertyID> PropertyTableModel::propertyAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return std::nullopt;
    }
    return rows_[static_cast<std::size_t>(row)].id;
}

QVariant PropertyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const PropertyRow& row = rows_[static_cast<std::size_t>(index.row())];
    const bool value = index.column() == valueColumn;
    switch (role) {
        case Qt::DisplayRole: {
            if (!value) {
                return QString::fromStdString(BACnetNames::propertyName(row.id));
            }
            // The cell shows at most cellCharacters characters of the value.
            return shownText(row.text, static_cast<std::size_t>(cellCharacters));
        }
        case Qt::ToolTipRole: {
            if (!value) {
                return plainTooltip(BACnetNames::propertyName(row.id));
            }
            // Only a prefix of the bytes is decoded; 64 bytes per character is room for any
            // ordinary grapheme, and a huge value must not be decoded whole for a tooltip.
            std::size_t prefix = std::min<std::size_t>(row.text.size(), 64 * tooltipCharacters);
            // Bytes of the form 10xxxxxx continue a UTF-8 sequence; backing up over them puts the
            // cut before a lead byte, so no character is split. The prefix < size test keeps the
            // index in range.
            while (prefix > 0 && prefix < row.text.size() &&
                   (static_cast<unsigned char>(row.text[prefix]) & 0xC0) == 0x80) {
                --prefix;
            }
            QString text = QString::fromStdString(
                OneLineText::bidiEscaped(std::string_view(row.text).substr(0, prefix)));
            const bool partial = prefix < row.text.size();
            if (partial) {
                // The last character may go on past the decoded bytes.
                QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
                graphemes.toEnd();
                // toPreviousBoundary from the end gives the start of the last grapheme, and
                // truncating there drops it whole. The max guards against a -1 result.
                text.truncate(std::max<qsizetype>(0, graphemes.toPreviousBoundary()));
            }
            QString shown = firstCharacters(text, tooltipCharacters);
            // A cut tooltip says so, as the cell and the CSV do.
            if (partial || shown.size() < text.size()) {
                shown += QChar(0x2026);
            }
            return plainTooltip(shown);
        }
        case Qt::FontRole:
            return value ? QVariant(monospaced_) : QVariant();
        case Qt::ForegroundRole:
            // The orange comes from the palette last given to setPalette.
            return value && row.failed ? QVariant(Theme::orange(palette_)) : QVariant();
        default:
            return {};
    }
}

QVariant PropertyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Vertical headers and the other roles keep the base class behaviour.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == propertyColumn) {
        return QString::fromStdString(L10n::Properties::propertyColumn());
    }
    if (section == valueColumn) {
        return QString::fromStdString(L10n::Objects::valueColumn());
    }
    // Any other section has no heading.
    return {};
}

}  // namespace delver::ui
