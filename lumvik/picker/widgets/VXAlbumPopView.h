#pragma once
// The album popup over the picker: a dimmed background that closes it when clicked and a
// rounded panel with the album rows (cover, title, count, a checkmark on the album shown). It
// opens from a tenth of its size, overshoots a little and settles; it closes by shrinking while
// the background fades. Its owner sets the rows and the panel's height. GUI thread.

#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>

namespace lumvik {

// One album row, painted: cover, title, the asset count beneath, a checkmark at the end.
class VXCollectionTableViewCell : public QStyledItemDelegate {
    Q_OBJECT
  public:
    enum Role { coverRole = Qt::UserRole + 1, countRole, checkedRole };
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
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

    // The panel's resting height (min(albums, 5) rows of 75).
    void setPopupHeight(double height);
    // Shows or hides over seconds; nothing when already so.
    void animatePopup(bool show, double seconds);

  signals:
    void rowChosen(int row);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutPanel(double scale, double backgroundAlpha);

    QWidget* bgView_;
    QWidget* popupView_;
    QListWidget* tableView_;
    QRect originalFrame_;
    double height_ = 0;
    bool show_ = false;
    double backgroundAlpha_ = 0;
};

}  // namespace lumvik
