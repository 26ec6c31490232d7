#pragma once
// Shared helpers of the model: the app's fixed sizes and colour, paths in the resources and
// documents folders, file chores, time and colour texts. Static members only; every function runs
// on the caller's thread, never throws, and reports failure only where its comment says so.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::media {
class Asset;
}

namespace lumvik {

class Global {
  public:
    Global() = delete;

    static constexpr double previewRenderSize = 2048.0;
    static constexpr double pickedImageMaxSide = 1080.0;
    static constexpr QColor themeColor{128, 64, 202};

    // --- paths ----------------------------------------------------------------------------------
    // Names often come from stored lists, so a name that is not one plain file name (empty, ".",
    // "..", or holding a separator) gives an empty path rather than one that leaves its folder.
    // An empty path names nothing: fileExists and isFile say false, removeFile does nothing.

    // Path of the shipped resource name(.type), when it exists.
    static std::optional<QString> resourcePath(const QString& name, const QString& type = {});
    // documents/name, or empty when name is not a plain name.
    static QString documentsPath(const QString& name);
    // documents/folder/name, or empty when either is not a plain name.
    static QString documentsSubfolderPath(const QString& folder, const QString& name);

    // --- files ----------------------------------------------------------------------------------

    // True for an existing file or folder.
    static bool fileExists(const QString& path);
    // True for an existing item that is not a folder.
    static bool isFile(const QString& path);
    // Deletes path when it exists and is not a folder; failures are ignored.
    static void removeFile(const QString& path);
    // True for the names of the store's own documents: the lists "projects" and "favorFonts" and
    // the copies of either kept aside ("projects.unreadable-<time>" and the like). A layer's media
    // never has such a name, so a list that names one is garbled and the file must stay.
    static bool isStoredListName(const QString& name);
    // Deletes the documents file that a layer names: a plain name that is not a stored list's.
    static void removeDocumentMedia(const QString& name);
    // Replaces dst with a copy of src through a temporary file in dst's folder, so a failed copy
    // leaves the old dst (and src) as they were. Copying a file onto itself does nothing and
    // succeeds. A link at dst is followed, and dst's replacement keeps its permissions. False
    // when src is not a readable file or dst cannot be replaced (something other than a regular
    // file stands there: see platform::replaceableFile).
    static bool copyFile(const QString& src, const QString& dst);
    // Writes image to path in format (quality as QImage::save) through a temporary file in
    // path's folder, so a failed write (a full disk) leaves the old file as it was. False on
    // failure, and when something other than a regular file stands at path.
    static bool saveImage(const QImage& image, const QString& path, const char* format,
                          int quality = -1);
    // What the program does once at start, before it writes any file: a write past the file-size
    // limit fails with its reason instead of ending the process. (The temporary movies a killed
    // run left behind go with the other leftovers, see lumvik/store/Leftovers.h.)
    static void prepareFileWriting();
    // Makes documents/<timestamp()> and returns its name; empty when the folder cannot be made.
    static QString createDirectory();
    // Deletes everything under path, then path itself. Symbolic links are deleted, never
    // followed. Failures are ignored; an unlistable path is left alone.
    static void cleanFolder(const QString& path);

    // --- numbers and texts ----------------------------------------------------------------------

    // True when the closed ranges [a, a+b] and [c, c+d] share a point (touching counts).
    static bool rangesOverlap(int64_t a, int64_t b, int64_t c, int64_t d);
    // Local now as "yyyy-MM-dd-hh-mm-ss.SSS". hh is the 12-hour clock (01-12) with no AM/PM mark,
    // so two times twelve hours apart give the same text; the stored names depend on it. An
    // invalid time gives an empty text.
    static QString timestamp();
    static QString timestamp(const QDateTime& time);
    // Opaque colour from hexadecimal "RRGGBB" text: surrounding white space and one leading "#"
    // are skipped, reading stops at the first non-hex character (none read gives black) and only
    // the low 24 bits count. An empty text gives white.
    static QColor colorFromHex(const QString& text);
    // "mm:ss" of seconds rounded half up; whole hours are dropped (3725 gives "02:05"). A value
    // that is not finite gives "00:00".
    static QString formatTime(double seconds);

    // The frame nearest min(length, 2) + 8 seconds (the last one of a short movie) within
    // maxWidth x maxHeight, without the track's rotation; an empty image when there is none.
    static QImage videoThumbnail(const std::shared_ptr<platform::media::Asset>& asset,
                                 double maxWidth, double maxHeight);

    // --- fonts (these need a QGuiApplication; any thread) ---------------------------------------

    // Why the font file data cannot be used (not a font, cut short, or it cannot draw the letters
    // of its own family name that it maps); empty when it can.
    static QString fontDataProblem(const QByteArray& data);
    // Reads the font file at path into *data, or says why it cannot be used. The size and the
    // table directory are looked at first, so a file that is no font, or far larger than any
    // font (see kLargestFontFile), is refused without being read; then fontDataProblem.
    static QString readFontFile(const QString& path, QByteArray* data);
    // Fonts of every script in one collection come to tens of megabytes.
    static constexpr qint64 kLargestFontFile = qint64(1) << 30;
    // Registers the font file name, a resource or else a documents file, with Qt once per file
    // and returns the family name to look it up by. "Arial" when the file is found nowhere or
    // cannot be read, and when it cannot be used or Qt refuses it (which logs one line naming the
    // file, once per file).
    static QString registerFont(const QString& name);
    // The font of the file name (registered as above) at pointSize, in its face's own weight and
    // slant: a bold file draws bold, even beside an installed regular face of its family.
    static QFont fileFont(const QString& name, double pointSize);
    // The font of family at pointSize. "Arial" and families Qt does not know give an installed
    // sans-serif; a size that is not positive keeps Qt's default.
    static QFont font(const QString& family, double pointSize);
};

}  // namespace lumvik
