#pragma once
// One item of the tool bar: the icon "pro_tool_<title>" over the title's label. A selected cell
// tints its icon teal and its label in the theme colour. GUI thread.

#include <QAbstractButton>
#include <QPixmap>

namespace lumvik {

class ToolViewCell : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr QRgb selectedTint = qRgb(61, 188, 183);

    explicit ToolViewCell(const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    // The localized label (the title itself when the tables have none).
    QString label() const;
    // The icon image, null when the resources have none for the title.
    const QPixmap& iconImage() const { return icon_; }
    // The image of "pro_tool_<title>" at a side in pixels, null when there is none.
    static QPixmap toolIcon(const QString& title, int side);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString title_;
    QPixmap icon_;
};

}  // namespace lumvik
