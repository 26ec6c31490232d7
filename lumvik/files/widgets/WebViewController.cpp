#include "lumvik/files/widgets/WebViewController.h"

#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace lumvik::files {

WebViewController::WebViewController(QUrl url, QWidget* parent)
    : ViewController(parent), url_(std::move(url)) {
    setObjectName("webViewer");
    webView_ = new QWebEngineView(this);
    webView_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    webView_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(webView_);
    webView_->load(url_);
}

}  // namespace lumvik::files
