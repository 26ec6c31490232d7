#pragma once
// One line of text cut with an ellipsis where it does not fit, centred, running and cut in its own
// direction (a Latin name in an Arabic window ends with its ellipsis). GUI thread.

#include <QWidget>

namespace lumvik::files {

class ElidedLabel : public QWidget {
    Q_OBJECT
  public:
    ElidedLabel(const QString& text, int pixelSize, Qt::TextElideMode mode,
                QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as it is drawn at the current width.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Qt::TextElideMode mode_;
};

// A one-pixel hairline in separatorGray.
QWidget* makeSeparatorView(QWidget* parent);

}  // namespace lumvik::files
