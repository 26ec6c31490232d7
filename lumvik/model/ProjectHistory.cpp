#include "lumvik/global/Global.h"
#include "lumvik/model/Project.h"

#include <utility>

namespace lumvik {

QSet<QString> filesNamedBy(const Dictionary& form) {
    // Mirrors the layer readers' defaults without reading any media: a layer without a
    // "contents" list has one placeholder content, a content without "fileName" is "black.jpg".
    QSet<QString> names;
    auto contentNames = [&names](const QVariant& layerValue) {
        const Dictionary layer = layerValue.toMap();
        const auto contents = dictMapList(layer, QStringLiteral("contents"));
        if (!contents) {
            names.insert(QStringLiteral("black.jpg"));
            return;
        }
        for (const QVariant& content : *contents)
            names.insert(dictString(content.toMap(), QStringLiteral("fileName"),
                                    QStringLiteral("black.jpg")));
    };
    for (const char* key : {"bgArray", "mediaArray"})
        if (auto layers = dictMapList(form, QLatin1String(key)))
            for (const QVariant& layer : *layers) contentNames(layer);
    if (auto layers = dictMapList(form, QStringLiteral("musicArray")))
        for (const QVariant& layer : *layers)
            names.insert(dictString(layer.toMap(), QStringLiteral("contentFile"), QString()));
    return names;
}

void Project::commitSnapshot() {
    commitForm(toDictionary());
}

bool Project::commitChange() {
    // Encoded once for both the comparison and the snapshot: a project of long texts takes a
    // while to encode.
    Dictionary form = toDictionary();
    if (isRecordedForm(form)) return false;
    commitForm(std::move(form));
    return true;
}

void Project::commitForm(Dictionary form) {
    // A new edit after an undo ends the redo branch: keeping it would let a later undo step
    // into a state the user had already undone.
    while (projectHistory.size() > historyIndex + 1)
        droppedFiles_ += filesNamedBy(projectHistory.takeLast());
    projectHistory.append(std::move(form));
    historyIndex = projectHistory.size() - 1;
}

bool Project::isRecorded() const {
    return isRecordedForm(toDictionary());
}

bool Project::isRecordedForm(const Dictionary& form) const {
    return historyIndex >= 0 && historyIndex < projectHistory.size() &&
           projectHistory[historyIndex] == form;
}

Dictionary Project::rerecordSnapshot() {
    Dictionary replaced;
    if (historyIndex >= 0 && historyIndex < projectHistory.size())
        replaced = std::exchange(projectHistory[historyIndex], toDictionary());
    return replaced;
}

bool Project::canUndo() const {
    return historyIndex > 0;
}

bool Project::canRedo() const {
    return historyIndex < projectHistory.size() - 1;
}

bool Project::undo() {
    if (!canUndo()) return false;
    --historyIndex;
    fromDictionary(projectHistory[historyIndex]);
    return true;
}

bool Project::redo() {
    if (!canRedo()) return false;
    ++historyIndex;
    fromDictionary(projectHistory[historyIndex]);
    return true;
}

void Project::cleanHistoryFiles(const QSet<QString>& namedElsewhere) {
    // Every snapshot counts, the current one too: edits that record no snapshot (deleting one
    // content) can leave a file that only the snapshots still name.
    QSet<QString> candidates = droppedFiles_;
    for (const Dictionary& snapshot : projectHistory) candidates += filesNamedBy(snapshot);
    candidates -= namedFiles();
    candidates -= namedElsewhere;
    for (const QString& name : candidates) Global::removeDocumentMedia(name);
    droppedFiles_.clear();
}

void Project::resetHistory() {
    projectHistory = {toDictionary()};
    historyIndex = 0;
    droppedFiles_.clear();
}

}  // namespace lumvik
