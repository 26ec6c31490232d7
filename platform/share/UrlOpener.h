#pragma once
// Opening another application through a link of its own scheme ("someapp://..."), after asking
// whether any application takes that link.
//
// Threads: the GUI thread.

#include <QStringList>
#include <QUrl>

namespace platform::share {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Whether an application here takes url.
    virtual bool canOpenURL(const QUrl& url) const = 0;
    // Hands url to that application; false when none took it.
    virtual bool openURL(const QUrl& url) = 0;
};

// The desktop's opener: no phone application is installed here, so links of their schemes are
// never taken. It opens nothing itself; schemes given to it (for tests and tools) count as taken
// and their links are only recorded.
class DesktopUrlOpener : public UrlOpener {
  public:
    explicit DesktopUrlOpener(QStringList takenSchemes = {});
    bool canOpenURL(const QUrl& url) const override;
    bool openURL(const QUrl& url) override;
    const QList<QUrl>& opened() const { return opened_; }

  private:
    QStringList takenSchemes_;
    QList<QUrl> opened_;
};

}  // namespace platform::share
