#pragma once
// The saved projects and their stored list: the documents file "projects", a property-list array
// of project dictionaries, read in XML or binary form and written as XML atomically. The list
// holds the very projects the editor changes; callers append and remove projects directly and then
// save, naming the project they changed. Used on the GUI thread (see Project.h for who else reads
// a project's layers).
//
// Saving writes on a thread of its own (ProjectListWriter): with thousands of saved projects the
// file is a few hundred megabytes, and the GUI thread only hands over each project's form.
//
// The stored list is the user's work. A file that cannot be read whole is kept beside it under
// another name before anything can replace it; when even that fails, save() will not replace it.

#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "lumvik/model/Project.h"
#include "lumvik/store/ProjectListReader.h"
#include "lumvik/store/ProjectListWriter.h"

namespace lumvik {

class ProjectManager {
  public:
    QList<ProjectPtr> projects;  // in the order they were saved; the saved-projects grid's order

    // The documents file "projects".
    static QString storePath();

    // Appends the projects of the documents file. A missing file is a first start and says
    // nothing. A file that cannot be read, or whose list holds elements that are not projects,
    // logs one line and is kept beside as "projects.unreadable-<time>" or
    // "projects.skipped-<time>"; the projects that could be read are appended (of a list that
    // breaks off, the whole ones before the break). A list that the two starts before died
    // reading (see ReadingMark) is moved aside as "projects.unreadable-<time>" unread. The
    // projects read are then prepared for saving (prepareSaving).
    void load();
    // The name of the copy kept (or the file moved) aside by load() because the file could not be
    // read whole; empty
    // when there was none. The screens tell the user about it once.
    const QString& keptCopy() const { return keptCopy_; }
    // Whether that file was refused for its size (see ProjectListReading::tooLarge) rather than
    // for damage: none of its projects were read.
    bool keptForSize() const { return keptForSize_; }
    // Whether load() found every project of the file (or no file): only then does the list name
    // every file the saved projects use.
    bool loadedWhole() const { return loadedWhole_; }
    using SaveDone = ProjectListWriter::Done;
    // Writes the list to the documents file off this thread and returns at once: changed (if
    // any) as it is now, every other project as it was when last read or saved, so a project
    // changed in place is named here when it is saved. A changed project that is not listed (a
    // template copy being edited) is not written: it enters the file only once listed, or
    // through holdSave(). done (if any) is told later, on this
    // thread's event loop, whether the file holds this list (or a later one), or one line why not
    // (also logged), as save() says it. Saves are written in the order they are made.
    void saveLater(const ProjectPtr& changed, SaveDone done = {});
    // A save asked for that is still being made ready (the editor makes the project's thumbnail
    // first): the list as it is now, with changed as it is now (after the others when it is not
    // listed yet), is kept to be written should the program have to end before the save is made
    // (finishSaving hands it over). The next saveLater() carries a list at least as new and
    // drops it, unless it names a project that is not listed.
    void holdSave(const ProjectPtr& changed);
    // Hands over the held save, if any, then waits for the saves made with saveLater(), at most
    // bound; false when one is still being written (the file then holds the last list written
    // whole). Also from another thread while this one is stuck (the display lost under it).
    bool finishSaving(std::chrono::milliseconds bound);
    // Writes every project as it is now to the documents file on this thread, after the saves
    // made before. False with one line in *error (also logged) when it fails or when the file
    // could neither be read nor kept beside; the old file then stays as it was.
    bool save(QString* error = nullptr);
    // Has the writer encode the XML of every listed project as last read or saved ahead of the
    // first save, on a thread of the lowest priority (ProjectListWriter::prepare): with thousands
    // of saved projects, the first save after a start then takes a fraction of a second instead
    // of seconds, which matters most when the program must end while it is written.
    void prepareSaving();
    // Waits until that is done (or ended by a save), at most bound; false when it still runs.
    bool waitForPreparedSaving(std::chrono::milliseconds bound);
    // How many projects the last list written off this thread encoded afresh; the others' XML
    // was kept from an earlier save or encoded ahead.
    qsizetype encodedByLastSave() const { return writer_ ? writer_->encodedByLastWrite() : 0; }
    // From now on save() fails with why and leaves the file as it is (an earlier reason stays).
    void refuseSaving(const QString& why) {
        if (keepOut_.isEmpty()) keepOut_ = why;
    }

    // Appends the projects of the list at path, touching no file and logging nothing.
    ProjectListReading loadFrom(const QString& path);
    // Writes every project to path atomically; false with one line in *error on failure, the
    // old file (if any) then being left as it was.
    bool saveTo(const QString& path, QString* error = nullptr) const;

  private:
    // The writer, made at its first use.
    ProjectListWriter& writer();
    // The list to write; changed and every project of no form kept (all with allChanged) as
    // they are now. Without held, the forms become those last saved; with held (a save asked
    // for) and changed not listed, it is put after the others.
    QList<ProjectListWriter::Entry> entries(const ProjectPtr& changed, bool allChanged,
                                            bool held = false);

    QString keepOut_;  // why save() must not replace the stored list; empty when it may
    QString keptCopy_;
    bool keptForSize_ = false;
    bool loadedWhole_ = false;
    // Each listed project's form as last read or saved; a read project's is its history's
    // snapshot, which holds the same values, so keeping it costs nothing.
    QHash<const Project*, Dictionary> forms_;
    // Made at the first saveLater(), holdSave() or prepareSaving(); destroyed first, waiting for
    // its writes.
    std::unique_ptr<ProjectListWriter> writer_;
    // Orders handing over the held list against saveLater(), which may run on another thread.
    std::mutex handing_;
    std::optional<QList<ProjectListWriter::Entry>> held_;
};

}  // namespace lumvik
