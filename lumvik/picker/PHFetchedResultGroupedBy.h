#pragma once
// How the picker splits an album into dated sections: one section per year, month, week of the
// month, day, hour or caller-defined period of the assets' creation dates. Section keys are the
// creation dates formatted with an ICU date pattern in the current locale, calendar and time
// zone. Any thread.

#include <QDateTime>
#include <QString>

namespace lumvik {

class PHFetchedResultGroupedBy {
  public:
    enum class Kind { year, month, week, day, hour, custom };

    static PHFetchedResultGroupedBy year() { return PHFetchedResultGroupedBy(Kind::year); }
    static PHFetchedResultGroupedBy month() { return PHFetchedResultGroupedBy(Kind::month); }
    static PHFetchedResultGroupedBy week() { return PHFetchedResultGroupedBy(Kind::week); }
    static PHFetchedResultGroupedBy day() { return PHFetchedResultGroupedBy(Kind::day); }
    static PHFetchedResultGroupedBy hour() { return PHFetchedResultGroupedBy(Kind::hour); }
    static PHFetchedResultGroupedBy custom(const QString& dateFormat) {
        PHFetchedResultGroupedBy grouping(Kind::custom);
        grouping.customFormat_ = dateFormat;
        return grouping;
    }

    Kind kind() const { return kind_; }
    // "yyyy", "yyyyMM", "yyyyMMW", "yyyyMMdd", "yyyyMMddHH", or the custom format.
    QString dateFormat() const;

    friend bool operator==(const PHFetchedResultGroupedBy&,
                           const PHFetchedResultGroupedBy&) = default;

  private:
    explicit PHFetchedResultGroupedBy(Kind kind) : kind_(kind) {}
    Kind kind_;
    QString customFormat_;
};

// Formats dates with an ICU pattern ("W" is the week of the month, unlike Qt's own patterns) in
// the current locale and time zone. One formatter per thread of use.
class IcuDateFormatter {
  public:
    explicit IcuDateFormatter(const QString& pattern);
    ~IcuDateFormatter();
    IcuDateFormatter(const IcuDateFormatter&) = delete;
    IcuDateFormatter& operator=(const IcuDateFormatter&) = delete;
    QString format(const QDateTime& date) const;

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lumvik
