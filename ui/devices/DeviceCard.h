// One card of the device list: what it says, where each line goes, and how it is drawn.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <string>
#include <unordered_map>

#include "app/ModelTypes.h"

namespace delver {
class DelverModel;
}

namespace delver::ui {

// The texts of one card, from its entry: the name line (the default name of the instance when
// the device has none), the instance and address, the status (the reading text with its
// progress, the failure, or vendor, model and object count), and the tooltip: the whole name,
// then the vendor number, the maximum APDU and the segmentation. Device texts stay plain text.
struct DeviceCardTexts {
    QString name;
    QString address;
    DeviceEntry::Status::Kind kind = DeviceEntry::Status::Kind::reading;
    QString status;
    // Plain text; escaped where it is shown as a tooltip.
    QString tooltip;
    // The name, address and status lines as one text, for assistive tools.
    QString accessibleText;

    static DeviceCardTexts of(const DeviceEntry& entry);
};

// Where a card's pieces go inside its item and what of each line shows at that width: the name
// and the one-line status cut at the end with "…", the address in the middle, a failure wrapped
// onto at most two lines (the second cut with "…").
struct DeviceCardLayout {
    QRect card;
    QRect nameRect;
    QString name;
    QRect addressRect;
    QString address;
    // The small progress bar of a device being read, else empty.
    QRect spinnerRect;
    // The warning symbol of a failed device, else empty.
    QRect iconRect;
    QRect statusRect;
    QStringList statusLines;
    // The read-again button and the device-management menu of the selected card while running.
    QRect controlsRect;
};

// Draws each row of the device list as a card over the model's entry of that row (the item
// model is a DeviceListModel): the highlight of the selected device, a focus ring on the card
// that has the keyboard focus, the spinner of a device being read. Its rows are as tall as their
// cards (a failure that wraps makes its card taller) plus the spacing between cards.
// Main thread only; the model outlives the delegate.
class DeviceCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    // Insets of the list's column of cards, and the space between two cards.
    static constexpr int columnInset = 6;
    static constexpr int cardSpacing = 4;
    // Where the spinner is in its sweep, in steps of this many milliseconds.
    static constexpr int spinnerStepMs = 40;

    DeviceCardDelegate(const DelverModel& model, QObject* parent = nullptr);

    // Takes the fonts of the text styles again (after the application font changed).
    void refreshFonts();
    // The room the selected card's controls take at its top right.
    void setControlsSize(QSize size);

    DeviceCardLayout layout(const DeviceEntry& entry, const QRect& item, bool first, bool last,
                            bool controls) const;
    // Where the selected card's controls go in this item, as `layout` places them.
    QRect controlsRect(const QRect& item, bool first) const;
    // The height of the most common row: a card with neither controls nor a wrapped failure,
    // neither first nor last.
    int plainRowHeight() const { return plainCardHeight_ + cardSpacing; }
    // The height of an item at this width.
    int itemHeight(const DeviceEntry& entry, int width, bool first, bool last, bool controls) const;
    // The height sizeHint gives a row at this viewport width that is neither first nor last and
    // shows no controls: it follows from the card's status alone, one failure text measured once.
    int middleRowHeight(const DeviceEntry::Status& status, int width) const;
    // Whether the card of this entry shows its controls now: it is selected and the model runs.
    bool showsControls(const DeviceEntry& entry) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The spinners drawn since the last call, where the view repaints them as they turn.
    QRegion takeSpinnerRegion();

  private:
    // Whether a failure text needs a second line at this width; measured once per text.
    bool wraps(const std::string& message, int width) const;
    void drawSpinner(QPainter& painter, const QRect& rect, const QColor& colour) const;

    const DelverModel& model_;
    QFont nameFont_;
    QFont addressFont_;
    QFont statusFont_;
    int plainCardHeight_ = 0;  // a card without controls or a failure, spacing left out
    int statusLineHeight_ = 0;
    int statusLineSpacing_ = 0;  // what a wrapped failure adds to a card
    QSize controlsSize_;
    mutable QRegion spinners_;
    // The failure symbol as last drawn (its colour and size in device pixels): read and drawn
    // once, not for every failed card drawn.
    mutable QPixmap warning_;
    mutable QColor warningColour_;
    mutable int wrapWidth_ = -1;
    mutable std::unordered_map<std::string, bool> wrapping_;
};

}  // namespace delver::ui
