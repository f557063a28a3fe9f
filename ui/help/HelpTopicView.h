// One help topic drawn as a selectable text document: title, paragraphs, headings, bullets,
// two-column tables, tips and screenshots.
#pragma once

#include <QImage>
#include <QTextBrowser>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "localization/HelpTopic.h"
#include "localization/Language.h"

namespace delver::ui {

// The picture for a screenshot block: image name and two-letter language code in, an image or
// none out (none hides the block).
using HelpScreenshotLookup =
    std::function<std::optional<QImage>(std::string_view name, std::string_view languageCode)>;

// The bundle's screenshots (Assets::helpScreenshot).
HelpScreenshotLookup bundleHelpScreenshots();

// Read-only and selectable; links are never followed. Help texts pass through inline Markdown
// and are never read as HTML. The text column takes the width there is, up to 680 pixels, at the
// leading side, and never scrolls sideways; screenshots narrow with it. Main thread only.
class HelpTopicView : public QTextBrowser {
    Q_OBJECT

  public:
    // Screenshots are looked up for `language`, the language the topics are written in.
    HelpTopicView(HelpScreenshotLookup screenshots, Language language, QWidget* parent = nullptr);

    // Draws `topic`, or nothing for none. Screenshots are looked up anew each time.
    void showTopic(const std::optional<HelpTopic>& topic);
    // The id of the topic shown, or none.
    const std::optional<std::string>& shownId() const { return shownId_; }

    // Where the title's symbol is drawn, in the viewport's coordinates; empty without a topic.
    QRect titleSymbolRect() const;
    // Where the bullets of the bullet lists are drawn, in the viewport's coordinates, in order.
    std::vector<QRectF> bulletRects() const;
    // The widest the text column gets, and the page's padding around it.
    static constexpr int columnWidth = 680;
    static constexpr int pagePadding = 28;

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();
    void fitColumn();

    HelpScreenshotLookup screenshots_;
    Language language_;
    std::optional<HelpTopic> topic_;
    std::optional<std::string> shownId_;
};

}  // namespace delver::ui
