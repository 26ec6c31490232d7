/*
 * Fills FilterRegistry with the library's filter classes and guards each one with a shader check.
 * On the first use of the registry, registerFilterClasses() stores one factory per class name; no
 * filter is constructed at that point. A later FilterRegistry::make() copies the stored factory
 * out and runs it without the registry's lock. The factory constructs the filter, asks it for its
 * two shader function names and gives it back only if the shader library has both. A class whose
 * shader is absent therefore stays listed in names(), while make() returns nullptr for it.
 */
#include "LumvikLib/FilterClasses.h"

#include <QDebug>

#include "LumvikLib/GlitchFilters.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/MaskFilters.h"
#include "LumvikLib/ShowHideFilters.h"
#include "LumvikLib/StickerAnimFilters.h"
#include "LumvikLib/StickerFilters.h"
#include "LumvikLib/TextFilters.h"

namespace lumvik {

// Wraps make in a lambda that does the check each time a filter is made, not when the class is
// registered. The filter has to exist before it can be checked, since the function names come from
// the instance; a filter that fails is simply released.
FilterRegistry::Factory factoryCheckingShaders(const QString& className,
                                               std::function<std::shared_ptr<BasicFilter>()> make) {
    // Both values are captured by value because the registry keeps the lambda long after this call
    // has returned.
    return [className, make = std::move(make)]() -> std::shared_ptr<BasicFilter> {
        std::shared_ptr<BasicFilter> filter = make();
        if (!filter) return nullptr;
        // The vertex name is looked at first, so a filter lacking both functions logs only the
        // vertex one.
        for (const QString& function :
             {filter->vertexFunctionName(), filter->fragmentFunctionName()}) {
            if (!shaderLibrary().hasFunction(function)) {
                qWarning().noquote()
                    << QStringLiteral(
                           "FilterRegistry: no filter \"%1\": the shader library has "
                           "no function \"%2\"")
                           .arg(className, function);
                return nullptr;
            }
        }
        return filter;
    };
}

// Runs inside the registry's call_once. Each add() below enters registry() again on the same
// thread, where the thread-local flag lets it skip the call_once it is already part of; without
// that flag it would wait for itself. Other threads using the registry meanwhile wait until the
// whole list is in. Running this a second time would put the library's factories back over any
// replacement added since under one of these names.
void registerFilterClasses() {
    // The type and the string are separate arguments and nothing compares them. Templates and
    // saved projects look filters up by the string, so renaming a class must not change its string
    // unless those are converted too.
    registerFilterClass<RedMaskFilter>(QStringLiteral("RedMaskFilter"));
    registerFilterClass<GreenMaskFilter>(QStringLiteral("GreenMaskFilter"));
    registerFilterClass<RedGreenMaskFilter>(QStringLiteral("RedGreenMaskFilter"));
    registerFilterClass<BlackMaskFilter>(QStringLiteral("BlackMaskFilter"));
    registerFilterClass<WhiteMaskFilter>(QStringLiteral("WhiteMaskFilter"));
    registerFilterClass<BWMaskFilter>(QStringLiteral("BWMaskFilter"));
    registerFilterClass<GlitchFilter0>(QStringLiteral("GlitchFilter0"));
    registerFilterClass<GlitchFilter1>(QStringLiteral("GlitchFilter1"));
    registerFilterClass<GlitchFilter2>(QStringLiteral("GlitchFilter2"));
    registerFilterClass<GlitchFilter2x>(QStringLiteral("GlitchFilter2x"));
    registerFilterClass<GlitchFilter3>(QStringLiteral("GlitchFilter3"));
    registerFilterClass<GlitchFilter4>(QStringLiteral("GlitchFilter4"));
    registerFilterClass<RainFilter>(QStringLiteral("RainFilter"));

    registerFilterClass<SimpleFade>(QStringLiteral("SimpleFade"));
    registerFilterClass<SimpleShowRightFilter>(QStringLiteral("SimpleShowRightFilter"));
    registerFilterClass<SimpleShowLeftFilter>(QStringLiteral("SimpleShowLeftFilter"));
    registerFilterClass<SimpleShowDownFilter>(QStringLiteral("SimpleShowDownFilter"));
    registerFilterClass<SimpleShowUpFilter>(QStringLiteral("SimpleShowUpFilter"));
    registerFilterClass<SimpleShowCenterFilter>(QStringLiteral("SimpleShowCenterFilter"));
    registerFilterClass<SimpleHideRightFilter>(QStringLiteral("SimpleHideRightFilter"));
    registerFilterClass<SimpleHideLeftFilter>(QStringLiteral("SimpleHideLeftFilter"));
    registerFilterClass<SimpleHideDownFilter>(QStringLiteral("SimpleHideDownFilter"));
    registerFilterClass<SimpleHideUpFilter>(QStringLiteral("SimpleHideUpFilter"));

    // The order of these calls has no effect: the registry keeps its factories in a map sorted by
    // name. Only a repeated name would matter, as the later factory replaces the earlier one.
    registerFilterClass<StickerNormalFilter>(QStringLiteral("StickerNormalFilter"));
    registerFilterClass<StickerBlackFilter>(QStringLiteral("StickerBlackFilter"));
    registerFilterClass<StickerWhiteFilter>(QStringLiteral("StickerWhiteFilter"));
    registerFilterClass<StickerGradientFilter>(QStringLiteral("StickerGradientFilter"));

    registerFilterClass<StickerAnimFilter>(QStringLiteral("StickerAnimFilter"));
    registerFilterClass<StickerAnimRightFilter>(QStringLiteral("StickerAnimRightFilter"));
    registerFilterClass<StickerAnimLeftFilter>(QStringLiteral("StickerAnimLeftFilter"));
    registerFilterClass<StickerAnimTopFilter>(QStringLiteral("StickerAnimTopFilter"));
    registerFilterClass<StickerAnimBottomFilter>(QStringLiteral("StickerAnimBottomFilter"));
    registerFilterClass<StickerAnimCenter1Filter>(QStringLiteral("StickerAnimCenter1Filter"));
    registerFilterClass<StickerAnimCenter2Filter>(QStringLiteral("StickerAnimCenter2Filter"));
    registerFilterClass<StickerAnimMoveRightFilter>(QStringLiteral("StickerAnimMoveRightFilter"));
    registerFilterClass<StickerAnimMoveLeftFilter>(QStringLiteral("StickerAnimMoveLeftFilter"));
    registerFilterClass<StickerAnimMoveUpFilter>(QStringLiteral("StickerAnimMoveUpFilter"));
    registerFilterClass<StickerAnimMoveDownFilter>(QStringLiteral("StickerAnimMoveDownFilter"));

    registerFilterClass<BGColorShowRightFilter>(QStringLiteral("BGColorShowRightFilter"));
    registerFilterClass<BGColorShowLeftFilter>(QStringLiteral("BGColorShowLeftFilter"));
    registerFilterClass<BGColorShowUpFilter>(QStringLiteral("BGColorShowUpFilter"));
    registerFilterClass<BGColorShowDownFilter>(QStringLiteral("BGColorShowDownFilter"));
    registerFilterClass<TextNormalFilter>(QStringLiteral("TextNormalFilter"));
    registerFilterClass<TextSimpleFade>(QStringLiteral("TextSimpleFade"));
    registerFilterClass<TextNeonFilter>(QStringLiteral("TextNeonFilter"));
    registerFilterClass<TextWaveFilter>(QStringLiteral("TextWaveFilter"));
    registerFilterClass<TextGlitch18>(QStringLiteral("TextGlitch18"));
    registerFilterClass<TextGlitchRGB>(QStringLiteral("TextGlitchRGB"));
    registerFilterClass<AfterTextFilter>(QStringLiteral("AfterTextFilter"));
    registerFilterClass<NormalFilter>(QStringLiteral("NormalFilter"));
}

}  // namespace lumvik
