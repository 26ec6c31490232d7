#pragma once
// Shows a file in a web view with its built-in PDF viewer, reading the file by its URL; where the
// web engine cannot start, a sentence saying why instead (and no web view). GUI thread.

#include <QUrl>

#include "lumvik/files/widgets/ViewController.h"

class QWebEngineView;

namespace lumvik::files {

class WebViewController : public ViewController {
    Q_OBJECT
  public:
    explicit WebViewController(QUrl url, QWidget* parent = nullptr);
    const QUrl& url() const { return url_; }
    QWebEngineView* webView() const { return webView_; }

  private:
    QUrl url_;
    QWebEngineView* webView_;
};

}  // namespace lumvik::files
