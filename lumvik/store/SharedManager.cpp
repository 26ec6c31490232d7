/*
 * Builds the application's shared data in one pass: the saved projects are loaded first, then
 * AppData.plist is read into one dictionary and each catalogue manager is made from the value
 * under its key. The catalogues go through one helper that logs problems and records lost keys, so
 * a bad catalogue does not stop those after it. The key list, the build calls and the size table
 * are kept in the same order by hand.
 */
#include "lumvik/store/SharedManager.h"

#include <QDebug>
#include <QDir>

#include "lumvik/global/Global.h"
#include "lumvik/storedform/PropertyList.h"
#include "platform/foundation/Bundle.h"

namespace lumvik {

namespace {

void warn(const QString& line) {
    qWarning().noquote() << QStringLiteral("SharedManager: ") + line;
}

// AppData as a dictionary, or nullopt after one log line.
std::optional<Dictionary> readAppData() {
    const std::optional<QString> path =
        Global::resourcePath(QStringLiteral("AppData"), QStringLiteral("plist"));
    if (!path) {
        warn(QStringLiteral("no AppData.plist among the resources in %1; every catalogue is empty")
                 .arg(QDir::toNativeSeparators(platform::resourcesDirectory())));
        return std::nullopt;
    }
    QString error;
    const std::optional<QVariant> value = readPropertyList(*path, &error);
    if (!value) {
        warn(error + QStringLiteral("; every catalogue is empty"));
        return std::nullopt;
    }
    if (value->typeId() != QMetaType::QVariantMap) {
        warn(QStringLiteral("%1 is not a dictionary; every catalogue is empty")
                 .arg(QDir::toNativeSeparators(*path)));
        return std::nullopt;
    }
    return value->toMap();
}

}  // namespace

// A function-local static is constructed once even when several threads make the first call; the
// others wait for it. Nothing the constructor runs may therefore call shared(), as re-entering the
// initialisation is undefined.
SharedManager& SharedManager::shared() {
    static SharedManager instance;
    return instance;
}

SharedManager::SharedManager() {
    // Saved projects first, then the catalogues, as the galleries expect.
    project.load();
    loadCatalogues();
}

// ProjectManager keeps the first reason it is given, so calling this again with another why does
// not change what its saves report.
void SharedManager::refuseSaving(const QString& why) {
    project.refuseSaving(why);
    font.refuseSaving(why);
}

const QStringList& SharedManager::catalogueKeys() {
    static const QStringList keys = {
        QStringLiteral("ratio"),       QStringLiteral("templates"),  QStringLiteral("stickers"),
        QStringLiteral("stickeranim"), QStringLiteral("colors"),     QStringLiteral("gradient"),
        QStringLiteral("music"),       QStringLiteral("background"), QStringLiteral("fonts"),
        QStringLiteral("textstyle"),   QStringLiteral("textanim"),
    };
    return keys;
}

void SharedManager::loadCatalogues() {
    const std::optional<Dictionary> appData = readAppData();
    // Leaves catalogueRead_ false and lostCatalogues_ empty, so an empty lostCatalogues() means
    // that nothing was lost only when catalogueRead() is true.
    if (!appData) return;
    catalogueRead_ = true;

    // Each catalogue from its key; a missing key reads as an empty list, so the font catalogue
    // still gets the user's favourites.
    const auto build = [&](const QString& key, auto initWithArray) {
        const auto it = appData->constFind(key);
        if (it == appData->constEnd())
            warn(QStringLiteral("AppData has no \"%1\" catalogue, so it is empty").arg(key));
        // Wider than the test above: a key whose value is not a list counts as lost too, though
        // that value is still passed to initWithArray, whose problem text is logged below.
        if (it == appData->constEnd() || it->typeId() != QMetaType::QVariantList)
            lostCatalogues_.append(key);
        QString problem;
        auto manager =
            initWithArray(it == appData->constEnd() ? QVariant(QVariantList()) : *it, &problem);
        if (!problem.isEmpty()) warn(QStringLiteral("AppData \"%1\": %2").arg(key, problem));
        return manager;
    };
    ratio = build(QStringLiteral("ratio"), &RatioManager::initWithArray);
    templates = build(QStringLiteral("templates"), &TemplateManager::initWithArray);
    sticker = build(QStringLiteral("stickers"), &StickerManager::initWithArray);
    stickerAnim = build(QStringLiteral("stickeranim"), &StickerAnimManager::initWithArray);
    color = build(QStringLiteral("colors"), &ColorManager::initWithArray);
    gradient = build(QStringLiteral("gradient"), &GradientManager::initWithArray);
    music = build(QStringLiteral("music"), &MusicManager::initWithArray);
    bg = build(QStringLiteral("background"), &BGManager::initWithArray);
    font = build(QStringLiteral("fonts"), &FontManager::initWithArray);
    textStyle = build(QStringLiteral("textstyle"), &TextStyleManager::initWithArray);
    textAnim = build(QStringLiteral("textanim"), &TextAnimManager::initWithArray);
}

QList<SharedManager::CatalogueSize> SharedManager::catalogueSizes() const {
    // In the order of catalogueKeys(), because the loop below pairs the two by index and runs to
    // keys.size(): a key added there without its count here would read past this array.
    const qsizetype counts[] = {
        ratio.ratioArray.size(),       templates.categories.size(), sticker.categoryArray.size(),
        stickerAnim.categories.size(), color.colorArray.size(),     gradient.gradientArray.size(),
        music.categoryArray.size(),    bg.categoryArray.size(),     font.shippedCount(),
        textStyle.styles.size(),       textAnim.categories.size(),
    };
    QList<CatalogueSize> sizes;
    const QStringList& keys = catalogueKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) sizes.append({keys[i], counts[i]});
    return sizes;
}

}  // namespace lumvik
