#pragma once
// The one process-wide owner of the saved projects and of the shipped catalogues. Constructing it
// reads the documents file "projects" first, then "AppData.plist" from the resources: its eleven
// catalogues in a fixed order, the font catalogue reading the favourite fonts last. Made on first
// use by shared() (any thread, once); afterwards read and changed on the GUI thread only. Tests
// construct their own.
//
// A missing or unreadable AppData, a missing catalogue and entries of another shape each give one
// log line naming what was left out; the catalogues concerned are empty or shorter, never absent.

#include <QList>
#include <QString>
#include <QStringList>

#include "lumvik/store/AnimManagers.h"
#include "lumvik/store/Catalogues.h"
#include "lumvik/store/FontManager.h"
#include "lumvik/store/MediaCatalogues.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/store/StickerManager.h"
#include "lumvik/store/TemplateManager.h"

namespace lumvik {

class SharedManager {
  public:
    ProjectManager project;
    RatioManager ratio;
    TemplateManager templates;
    ColorManager color;
    GradientManager gradient;
    MusicManager music;
    BGManager bg;
    FontManager font;
    StickerManager sticker;
    StickerAnimManager stickerAnim;
    TextAnimManager textAnim;
    TextStyleManager textStyle;

    // The process-wide instance, made on the first call.
    static SharedManager& shared();

    // Loads everything from the documents and resources folders of the moment.
    SharedManager();
    SharedManager(const SharedManager&) = delete;
    SharedManager& operator=(const SharedManager&) = delete;

    // Neither the saved projects nor the favourite fonts are written from now on: the saves fail
    // with why (another program may be using the documents folder).
    void refuseSaving(const QString& why);

    // The AppData keys in the order they are read.
    static const QStringList& catalogueKeys();

    struct CatalogueSize {
        QString key;
        qsizetype entries = 0;  // for "fonts": the shipped categories, without the favourites
    };
    // Entries per catalogue, in the order of catalogueKeys().
    QList<CatalogueSize> catalogueSizes() const;

    // Whether AppData was found and read as a dictionary.
    bool catalogueRead() const { return catalogueRead_; }
    // The keys of the catalogues that AppData lacks or holds as something other than a list.
    const QStringList& lostCatalogues() const { return lostCatalogues_; }

  private:
    void loadCatalogues();

    bool catalogueRead_ = false;
    QStringList lostCatalogues_;
};

}  // namespace lumvik
