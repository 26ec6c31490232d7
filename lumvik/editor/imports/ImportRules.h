#pragma once
// The rules of the editor's imports that need no file or screen: which documents the pickers
// offer, what a picked file is by its name, where an imported layer sits in time, the photo
// picker's configuration and the new media layer. Any thread.

#include <QString>
#include <QStringList>

#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/Project.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"

namespace lumvik {

namespace ImportType {
inline const QString music = QStringLiteral("music");
inline const QString font = QStringLiteral("font");
}  // namespace ImportType

// The document types the music tool and the font panel's import button offer.
QStringList musicDocumentTypes();
QStringList fontDocumentTypes();
// File-name patterns of document types, lower and upper case ("*.mp3 *.MP3"), for a file dialog.
QStringList namePatterns(const QStringList& documentTypes);

// What a picked music document is: an MP3 copied as it is, a movie whose sound is extracted, or
// neither. Decided by the file's extension, in any case.
enum class MusicRoute { copy, extractSound, none };
MusicRoute musicRoute(const QString& path);

// The extension a picked font keeps (".ttf", ".otf", ... lower case); ".ttf" when it has none.
QString fontExtension(const QString& path);

// Where a layer imported at seekTime sits in a project whose backgrounds last total seconds: from
// seekTime to the end, or the whole project when seekTime is at or past its end. A layer that
// must be seen or heard (a sticker, a photo or video layer, a text, music) keeps at least
// shortest seconds: added nearer the end than that, it starts earlier and ends with the movie
// (the whole movie when shorter).
struct ImportSpan {
    double atTime = 0;
    double duration = 0;
};
ImportSpan importSpan(double total, double seekTime, double shortest = 0);
// What a layer added near the end keeps of the movie: a new layer's length.
constexpr double kAddedLayerLength = 5;
// The project's length: its backgrounds' durations together.
double backgroundsLength(const Project& project);

// The embedded picker's configuration: no camera cell, no live photos, four columns, one asset.
VXPhotosPickerConfigure pickerConfigure();

// A sticker-kind layer showing one content of kind from fileName (the whole file), over span,
// drawn by "StickerNormalFilter" at half scale; made again from its own dictionary form, as
// stored.
MediaInfoPtr makeMediaLayer(const QString& fileName, ContentType kind, ImportSpan span);

}  // namespace lumvik
