#pragma once
// The general pasteboard as the phone has it: a list of items, each a dictionary from type keys
// to values, which may expire at a given time. The desktop's clipboard knows nothing of those
// type keys, so this one lives in the program: what is put here never reaches other programs.
//
// Threads: the GUI thread.

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <functional>

namespace platform::share {

class Pasteboard {
  public:
    virtual ~Pasteboard() = default;
    // Replaces the items; an invalid expirationDate keeps them until they are replaced.
    virtual void setItems(const QList<QVariantMap>& items, const QDateTime& expirationDate) = 0;
    // The items, or none once their expiration date has passed.
    virtual QList<QVariantMap> items() const = 0;
    // Counts every setItems, so a caller can tell whether anything was put here.
    virtual int changeCount() const = 0;
};

class MemoryPasteboard : public Pasteboard {
  public:
    using Clock = std::function<QDateTime()>;
    // clock: the current time (the system's when empty).
    explicit MemoryPasteboard(Clock clock = {});

    void setItems(const QList<QVariantMap>& items, const QDateTime& expirationDate) override;
    QList<QVariantMap> items() const override;
    int changeCount() const override { return changeCount_; }
    QDateTime expirationDate() const { return expirationDate_; }
    QDateTime now() const;

  private:
    Clock clock_;
    // Expired items are let go of on the next read (they may hold a whole movie).
    mutable QList<QVariantMap> items_;
    QDateTime expirationDate_;
    int changeCount_ = 0;
};

}  // namespace platform::share
