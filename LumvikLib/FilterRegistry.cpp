#include "LumvikLib/FilterRegistry.h"

#include <QDebug>
#include <map>
#include <mutex>

namespace lumvik {

namespace {

struct StandIn {
    const char* className;
    const char* fragmentFunction;
};

// Every concrete filter class a template or project may name, with its fragment function.
// BasicFilter and the abstract BGColorShowFilter are deliberately absent.
constexpr StandIn kStandIns[] = {
    {"RedMaskFilter", "RedMaskFilter"},
    {"GreenMaskFilter", "GreenMaskFilter"},
    {"RedGreenMaskFilter", "RedGreenMaskFilter"},
    {"BlackMaskFilter", "BlackMaskFilter"},
    {"WhiteMaskFilter", "WhiteMaskFilter"},
    {"BWMaskFilter", "BWMaskFilter"},
    {"GlitchFilter0", "GlitchFilter0"},
    {"GlitchFilter1", "GlitchFilter1"},
    {"GlitchFilter2", "GlitchFilter2"},
    {"GlitchFilter2x", "GlitchFilter2x"},
    {"GlitchFilter3", "GlitchFilter3"},
    {"GlitchFilter4", "GlitchFilter4"},
    {"RainFilter", "RainFilter"},
    {"SimpleFade", "SimpleFade"},
    {"SimpleShowRightFilter", "SimpleShowFilter"},
    {"SimpleShowLeftFilter", "SimpleShowFilter"},
    {"SimpleShowDownFilter", "SimpleShowFilter"},
    {"SimpleShowUpFilter", "SimpleShowFilter"},
    {"SimpleShowCenterFilter", "SimpleShowFilter"},
    {"SimpleHideRightFilter", "SimpleHideFilter"},
    {"SimpleHideLeftFilter", "SimpleHideFilter"},
    {"SimpleHideDownFilter", "SimpleHideFilter"},
    {"SimpleHideUpFilter", "SimpleHideFilter"},
    {"StickerNormalFilter", "StickerNormalFilter"},
    {"StickerBlackFilter", "StickerBlackFilter"},
    {"StickerWhiteFilter", "StickerWhiteFilter"},
    {"StickerGradientFilter", "StickerGradientFilter"},
    {"StickerAnimFilter", "StickerAnimFilter"},
    {"StickerAnimRightFilter", "StickerAnimFilter"},
    {"StickerAnimLeftFilter", "StickerAnimFilter"},
    {"StickerAnimTopFilter", "StickerAnimFilter"},
    {"StickerAnimBottomFilter", "StickerAnimFilter"},
    {"StickerAnimCenter1Filter", "StickerAnimFilter"},
    {"StickerAnimCenter2Filter", "StickerAnimFilter"},
    {"StickerAnimMoveRightFilter", "StickerAnimFilter"},
    {"StickerAnimMoveLeftFilter", "StickerAnimFilter"},
    {"StickerAnimMoveUpFilter", "StickerAnimFilter"},
    {"StickerAnimMoveDownFilter", "StickerAnimFilter"},
    {"BGColorShowRightFilter", "BGColorShow"},
    {"BGColorShowLeftFilter", "BGColorShow"},
    {"BGColorShowUpFilter", "BGColorShow"},
    {"BGColorShowDownFilter", "BGColorShow"},
    {"TextNormalFilter", "TextNormalFilter"},
    {"TextSimpleFade", "TextSimpleFade"},
    {"TextNeonFilter", "TextNeonFilter"},
    {"TextWaveFilter", "TextWaveFilter"},
    {"TextGlitch18", "TextGlitch18"},
    {"TextGlitchRGB", "TextGlitchRGB"},
    {"AfterTextFilter", "AfterText"},
    {"NormalFilter", "normalFragmentShader"},
};

struct Registry {
    std::mutex mutex;
    std::map<QString, FilterRegistry::Factory> factories;

    Registry() {
        for (const StandIn& standIn : kStandIns) {
            const QString fragment = QString::fromLatin1(standIn.fragmentFunction);
            // Stand-ins declare one input; each real class states its own.
            factories[QString::fromLatin1(standIn.className)] = [fragment] {
                return std::make_shared<BasicFilter>(fragment, 1, standInLayout());
            };
        }
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

std::shared_ptr<BasicFilter> FilterRegistry::make(const QString& className) {
    Factory factory;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto it = r.factories.find(className);
        if (it == r.factories.end()) return nullptr;
        factory = it->second;
    }
    // Called unlocked so that a factory may itself use the registry.
    std::shared_ptr<BasicFilter> filter = factory();
    if (!filter) {
        qWarning().noquote() << QStringLiteral(
                                    "FilterRegistry: the factory of \"%1\" made no filter")
                                    .arg(className);
        return nullptr;
    }
    filter->className_ = className;
    return filter;
}

bool FilterRegistry::contains(const QString& className) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.factories.contains(className);
}

QStringList FilterRegistry::names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    QStringList result;
    result.reserve(static_cast<qsizetype>(r.factories.size()));
    for (const auto& [name, factory] : r.factories) result.append(name);
    return result;
}

void FilterRegistry::add(const QString& className, Factory factory) {
    if (className.isEmpty() || !factory) {
        qWarning().noquote() << QStringLiteral("FilterRegistry: refused to register \"%1\": %2")
                                    .arg(className, factory ? QStringLiteral("empty name")
                                                            : QStringLiteral("no factory"));
        return;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[className] = std::move(factory);
}

}  // namespace lumvik
