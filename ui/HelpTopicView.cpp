// One help topic drawn as a selectable text document: title, paragraphs, headings, bullets,
// two-column tables, tips and screenshots.
#include "ui/HelpTopicView.h"

#include <QEvent>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrameFormat>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include "assets/Assets.h"
#include "localization/L10nHelp.h"
#include "ui/InlineMarkdown.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

namespace {

// The text column's widest extent and the padding around it.
constexpr int columnWidth = 680;
// Document margin on each side; the wrap width adds it twice to the column.
constexpr int pagePadding = 28;
// Gap above each block after the first; boxes also use it as their top margin.
constexpr int blockSpacing = 14;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Without a colour the format sets no foreground.
QTextCharFormat charFormat(const QFont& font, std::optional<QColor> colour = std::nullopt) {
    QTextCharFormat format;
    format.setFont(font);
    if (colour) {
        format.setForeground(*colour);
    }
    return format;
}

// A new block after the first, with the spacing between blocks above it.
void startBlock(QTextCursor& cursor, bool& first, double extraTop = 0) {
    // The first call reuses the document's existing empty block by setting its format, so no blank
    // line leads the page. Later calls insert a block with blockSpacing plus extraTop above it,
    // e.g. 14 + 8 = 22 for a heading.
    QTextBlockFormat block;
    block.setTopMargin(first ? 0 : blockSpacing + extraTop);
    if (first) {
        cursor.setBlockFormat(block);
        first = false;
    } else {
        cursor.insertBlock(block);
    }
}

void insertMarkdown(QTextCursor& cursor, const std::string& text, const QTextCharFormat& format) {
    // The cursor gets `format` before the inline markdown is inserted, so that text starts from
    // it.
    cursor.setCharFormat(format);
    insertInlineMarkdown(cursor, q(text));
}

// A one- or two-column table with a tinted rounded-looking background, for tables and tips.
QTextTableFormat boxFormat(const QColor& background) {
    // No border or cell spacing, 12 of padding inside the tint, full width, and blockSpacing
    // above.
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setPadding(12);
    format.setBackground(background);
    format.setTopMargin(blockSpacing);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

}  // namespace

HelpScreenshotLookup bundleHelpScreenshots() {
    // The lookup forwards each name and language code to the bundled assets.
    return [](std::string_view name, std::string_view languageCode) {
        return Assets::helpScreenshot(name, languageCode);
    };
}

HelpTopicView::HelpTopicView(HelpScreenshotLookup screenshots, Language language, QWidget* parent)
    : QTextBrowser(parent), screenshots_(std::move(screenshots)), language_(language) {
    setObjectName(QStringLiteral("helpTopicView"));
    setReadOnly(true);
    // Links are neither followed nor opened outside; the text can only be selected.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    // The text column stays at the leading side and never grows past its width.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Lines wrap at 680 + 2 × 28 = 736 pixels, the column plus the margin on both sides, however
    // wide the view.
    setLineWrapColumnOrWidth(columnWidth + 2 * pagePadding);
    document()->setDocumentMargin(pagePadding);
}

void HelpTopicView::showTopic(const std::optional<HelpTopic>& topic) {
    // The topic is kept so that a palette change can draw it again; an empty topic leaves the page
    // blank.
    topic_ = topic;
    rebuild();
}

void HelpTopicView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // Colours are baked into the formats when the document is built, so a palette change must
    // rebuild it.
    if (event->type() == QEvent::PaletteChange) {
        rebuild();  // the theme colours follow the palette's lightness
    }
}

void HelpTopicView::rebuild() {
    QTextDocument* doc = document();
    doc->clear();
    // shownId_ is set again only when a topic is drawn, so it stays empty for an empty topic.
    shownId_.reset();
    if (!topic_) {
        return;
    }
    shownId_ = topic_->id;
    const QColor accent = Theme::themeForeground(palette());
    const QTextCharFormat body = charFormat(textFont(TextStyle::body));
    const std::string_view language = rawValue(language_);

    QTextCursor cursor(doc);
    bool first = true;
    // After the title `first` is false, so every later startBlock inserts a new block.
    startBlock(cursor, first);
    cursor.insertText(q(topic_->title), charFormat(scaledFont(26, QFont::DemiBold), accent));
    // Numbers the screenshots so each gets its own resource name within one build.
    int screenshotNumber = 0;

    for (const HelpBlock& block : topic_->blocks) {
        if (const auto* paragraph = block.as<HelpBlock::Paragraph>()) {
            startBlock(cursor, first);
            insertMarkdown(cursor, paragraph->text, body);
        } else if (const auto* heading = block.as<HelpBlock::Heading>()) {
            startBlock(cursor, first, 8);
            insertMarkdown(cursor, heading->text,
                           charFormat(textFont(TextStyle::title3, false, QFont::DemiBold)));
        } else if (const auto* bullets = block.as<HelpBlock::Bullets>()) {
            // A list gives the hanging indent: wrapped lines start under the item's text.
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            list.setIndent(1);
            QTextList* textList = nullptr;
            for (std::size_t i = 0; i < bullets->items.size(); ++i) {
                startBlock(cursor, first);
                QTextBlockFormat format = cursor.blockFormat();
                // Overrides startBlock's margin: the first item keeps blockSpacing above it, and
                // later items get only 6.
                format.setTopMargin(i == 0 ? blockSpacing : 6);
                cursor.setBlockFormat(format);
                // The first item creates the list and later items join it, so all items of one
                // Bullets block share one list.
                if (textList == nullptr) {
                    textList = cursor.createList(list);
                } else {
                    textList->add(cursor.block());
                }
                insertMarkdown(cursor, bullets->items[i], body);
            }
        } else if (const auto* table = block.as<HelpBlock::Table>()) {
            // An empty table is skipped before startBlock, so it takes no space.
            if (table->rows.empty()) {
                continue;
            }
            startBlock(cursor, first);
            QTextTableFormat format =
                boxFormat(Theme::withOpacity(palette().color(QPalette::Mid), 0.25));
            // The key column takes what it needs; the value column takes 70 % of the width.
            format.setColumnWidthConstraints({QTextLength(QTextLength::VariableLength, 0),
                                              QTextLength(QTextLength::PercentageLength, 70)});
            QTextTable* grid = cursor.insertTable(static_cast<int>(table->rows.size()), 2, format);
            const QColor divider = palette().color(QPalette::Mid);
            for (int row = 0; row < grid->rows(); ++row) {
                const HelpRow& source = table->rows[static_cast<std::size_t>(row)];
                for (int column = 0; column < 2; ++column) {
                    QTextTableCell cell = grid->cellAt(row, column);
                    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    // Rows after the first get 8 of top padding under a one-pixel divider; the key
                    // column keeps 16 clear on its right.
                    cellFormat.setTopPadding(row == 0 ? 0 : 8);
                    cellFormat.setRightPadding(column == 0 ? 16 : 0);
                    if (row > 0) {  // a divider between rows, none above the first
                        cellFormat.setTopBorder(1);
                        cellFormat.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                        cellFormat.setTopBorderBrush(divider);
                    }
                    cell.setFormat(cellFormat);
                    QTextCursor cellCursor = cell.firstCursorPosition();
                    if (column == 0) {
                        insertMarkdown(cellCursor, source.key,
                                       charFormat(textFont(TextStyle::body, false, QFont::Medium)));
                    } else {
                        insertMarkdown(cellCursor, source.value, body);
                    }
                }
            }
            // The cursor is inside the last cell; moving to the next block puts it after the
            // table, so the next startBlock does not land in the cell.
            cursor = grid->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        } else if (const auto* tip = block.as<HelpBlock::Tip>()) {
            startBlock(cursor, first);
            QTextTableFormat format = boxFormat(Theme::withOpacity(Theme::theme(), 0.1));
            // A fixed 28-wide column holds the mark, and the rest holds the tip text.
            format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 28),
                                              QTextLength(QTextLength::VariableLength, 0)});
            QTextTable* box = cursor.insertTable(1, 2, format);
            QTextCursor markCursor = box->cellAt(0, 0).firstCursorPosition();
            QTextCharFormat mark = body;
            mark.setForeground(QColor(255, 204, 0));
            // The mark carries the localized tip label as its tooltip.
            mark.setToolTip(q(L10n::Help::tipLabel()));
            markCursor.insertText(QStringLiteral("\U0001F4A1"), mark);
            QTextCursor textCursor = box->cellAt(0, 1).firstCursorPosition();
            insertMarkdown(textCursor, tip->text, body);
            cursor = box->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        } else if (const auto* shot = block.as<HelpBlock::Screenshot>()) {
            // Without a lookup, or when it finds nothing or a null image, the block is skipped
            // before startBlock and takes no space.
            const std::optional<QImage> image =
                screenshots_ ? screenshots_(shot->imageName, language) : std::nullopt;
            if (!image || image->isNull()) {
                continue;  // no picture: the block takes no space
            }
            startBlock(cursor, first, 4);
            // Names run help-screenshot:1, help-screenshot:2 and so on; the image is stored as a
            // document resource under that name for the image format to refer to.
            const QUrl name(QStringLiteral("help-screenshot:%1").arg(++screenshotNumber));
            doc->addResource(QTextDocument::ImageResource, name, *image);
            QTextImageFormat picture;
            picture.setName(name.toString());
            // Scaled down to the column and never up: a 1360 × 850 image shows at 680 × 425, and a
            // 400 × 300 one is unchanged.
            const double width = std::min<double>(columnWidth, image->width());
            picture.setWidth(width);
            picture.setHeight(width * image->height() / std::max(1, image->width()));
            // The caption is HTML-escaped for the tooltip.
            picture.setToolTip(q(shot->caption).toHtmlEscaped());
            cursor.insertImage(picture);
            // The caption gets its own block, 6 above and 4 below, in the caption style and
            // secondary text colour.
            QTextBlockFormat captionBlock;
            captionBlock.setTopMargin(6);
            captionBlock.setBottomMargin(4);
            cursor.insertBlock(captionBlock);
            insertMarkdown(
                cursor, shot->caption,
                charFormat(textFont(TextStyle::caption), Theme::secondaryText(palette())));
        }
    }
    // Puts the view at the top of the new page.
    moveCursor(QTextCursor::Start);
}

}  // namespace delver::ui
