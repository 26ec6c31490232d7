/*
 * Fills the screen with one widget, chosen once in the constructor: a web view, or a label with
 * the reason the engine gave. In the second case webView() stays null for the screen's whole life,
 * so callers must check it.
 */
#include "lumvik/files/widgets/WebViewController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/foundation/WebEngineRoom.h"

namespace lumvik::files {

WebViewController::WebViewController(QUrl url, QWidget* parent)
    : ViewController(parent), url_(std::move(url)) {
    setObjectName("webViewer");
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    QString reason;
    // This has to be asked before the first QWebEngineView is made, since making one starts the
    // engine.
    if (!platform::foundation::webEngineCanStart(&reason)) {
        // Said in the viewer's place, instead of the engine ending the program as it starts.
        webView_ = nullptr;
        auto* label = new QLabel(
            QCoreApplication::translate("FolderBrowser", "This file cannot be shown here: %1")
                .arg(reason),
            this);
        label->setObjectName(QStringLiteral("webViewUnavailable"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        box->addWidget(label);
        return;
    }
    webView_ = new QWebEngineView(this);
    // The built-in PDF viewer needs both attributes, so they are set before the load begins.
    webView_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    webView_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    box->addWidget(webView_);
    webView_->load(url_);
}

}  // namespace lumvik::files
