/*
 * Turns a grouping into an ICU date pattern and formats dates with such a pattern, so that dates
 * of the same period yield the same text, while Impl keeps the ICU types out of the header.
 */
#include "lumvik/picker/PHFetchedResultGroupedBy.h"

#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace lumvik {

QString PHFetchedResultGroupedBy::dateFormat() const {
    switch (kind_) {
        case Kind::year:
            return QStringLiteral("yyyy");
        case Kind::month:
            return QStringLiteral("yyyyMM");
        case Kind::week:
            // In a US English locale, 15 March 2024 gives 2024033: the year, the month and its
            // third week.
            return QStringLiteral("yyyyMMW");
        case Kind::day:
            return QStringLiteral("yyyyMMdd");
        case Kind::hour:
            return QStringLiteral("yyyyMMddHH");
        case Kind::custom:
            return customFormat_;
    }
    return {};
}

struct IcuDateFormatter::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

IcuDateFormatter::IcuDateFormatter(const QString& pattern) : impl_(new Impl) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text(reinterpret_cast<const UChar*>(pattern.utf16()),
                                  int32_t(pattern.size()));
    // Locale and time zone are taken when the formatter is built; later changes of the defaults do
    // not reach it.
    impl_->format = std::make_unique<icu::SimpleDateFormat>(text, status);
    if (U_FAILURE(status)) impl_->format.reset();  // a broken pattern formats every date as ""
}

IcuDateFormatter::~IcuDateFormatter() {
    delete impl_;
}

QString IcuDateFormatter::format(const QDateTime& date) const {
    if (!impl_->format || !date.isValid()) return {};
    icu::UnicodeString out;
    impl_->format->format(UDate(date.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

}  // namespace lumvik
