#pragma once
// The album popup over the picker: a dimmed background that closes it when clicked and a
// rounded panel with the album rows (cover, title, count, a checkmark on the album shown). It
// opens from a tenth of its size, overshoots a little and settles; it closes by shrinking while
// the background fades. Its owner sets the rows and the panel's height. GUI thread.

#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

namespace lumvik {

// One album row, painted: cover, title, the asset count beneath, a checkmark at the end.
class VXCollectionTableViewCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    enum Role { coverRole = Qt::UserRole + 1, countRole, checkedRole, identifierRole };
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The album's title as the row draws it in width: cut at its own end when too long, and
    // isolated in its own direction, so "Videos (~)" keeps its order in a right-to-left row.
    static QString shownTitle(const QString& title, const QFontMetrics& metrics, int width);
};

class VXAlbumPopView : public QWidget {
    Q_OBJECT
  public:
    explicit VXAlbumPopView(QWidget* parent = nullptr);

    QWidget* bgView() const { return bgView_; }
    QWidget* popupView() const { return popupView_; }
    QListWidget* tableView() const { return tableView_; }
    bool show() const { return show_; }
    QRect originalFrame() const { return originalFrame_; }

    // The panel's resting height (min(albums, 5) rows of 75); it takes less when the popup has
    // not that much room, and its rows scroll. The row under the pointer stays where it is.
    void setPopupHeight(double height);
    // Where the panel stands in the popup: across area's width, from its top, moved up as far as
    // needed to keep the panel inside the popup. The background covers the whole popup.
    void setPanelArea(const QRect& area);
    // Lays out count rows afresh, fill setting each one up (its identifierRole included).
    // The row under the pointer stays where it is on screen whatever albums came or went, the
    // panel growing or shrinking around it, so that a click aimed at it still finds it. With the
    // pointer away and the rows scrolled down, the top row keeps its place in the panel; at the
    // top, what came shows.
    void replaceRows(int count, const std::function<void(QListWidgetItem& item, int row)>& fill);
    // Hidden at once, without animation.
    void hideNow();
    // Shows or hides over seconds; nothing when already so.
    void animatePopup(bool show, double seconds);

  signals:
    void rowChosen(int row);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The row the pointer rests on, by its album, and its top in this popup's coordinates.
    struct HeldRow {
        QString identifier;
        int top = 0;
    };
    HeldRow rowUnderPointer() const;
    QListWidgetItem* itemOf(const QString& identifier) const;
    void layoutPanel(double scale, double backgroundAlpha);
    // Places the panel at rest, or, with a row held, around that row.
    void updateOriginalFrame();
    void updateOriginalFrame(const HeldRow& held);

    QWidget* bgView_;
    QWidget* popupView_;
    QListWidget* tableView_;
    QRect originalFrame_;
    QRect area_;  // empty: the whole popup
    double height_ = 0;
    bool show_ = false;
    double backgroundAlpha_ = 0;
};

}  // namespace lumvik
