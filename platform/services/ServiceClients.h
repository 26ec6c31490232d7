#pragma once
// Stand-ins of the analytics and crash-report, advertising and attribution clients. They keep the
// calls the program makes and the keys it gives, and send nothing: this build has no client of
// any such service. journal() lists the calls in order ("configure", "start", ...) so that the
// start-up order can be checked. GUI thread.

#include <QString>
#include <QStringList>

namespace platform::services {

class ServiceClient {
  public:
    virtual ~ServiceClient() = default;
    const QStringList& journal() const { return journal_; }
    // Requests that left the program: always 0 here.
    int sentRequests() const { return 0; }

  protected:
    void note(const QString& call) { journal_.append(call); }

  private:
    QStringList journal_;
};

class AnalyticsClient : public ServiceClient {
  public:
    explicit AnalyticsClient(QString key = {}) : key_(std::move(key)) {}
    virtual void configure() { note(QStringLiteral("configure")); }
    const QString& key() const { return key_; }
    bool hasKey() const { return !key_.isEmpty(); }

  private:
    QString key_;
};

class AdvertisingClient : public ServiceClient {
  public:
    explicit AdvertisingClient(QString appId = {}) : appId_(std::move(appId)) {}
    virtual void start() { note(QStringLiteral("start")); }
    const QString& appId() const { return appId_; }

  private:
    QString appId_;
};

class AttributionClient : public ServiceClient {
  public:
    virtual void setDeveloperKey(const QString& key);
    virtual void setAppId(const QString& id);
    virtual void start() { note(QStringLiteral("start")); }
    const QString& developerKey() const { return developerKey_; }
    const QString& appId() const { return appId_; }

  private:
    QString developerKey_, appId_;
};

}  // namespace platform::services
