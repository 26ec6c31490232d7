// libFuzzer target: arbitrary bytes through the property-list reader, the reader of large project
// lists (which must agree with it), the project store and the project model.
// A root array is a stored project list (each dictionary element one project); a root dictionary
// is one project. Every project must survive a dictionary round trip unchanged, the usual edits
// and undo, and its stored forms must read back from the XML we write.
//
// The model looks up media in the documents and resources folders: both point at empty
// temporary folders, and nothing here deletes files but the store's own in that documents folder
// (no deleteFiles, no cleanHistoryFiles).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lumvik/model/Project.h"
#include "lumvik/store/ProjectListReader.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/storedform/PropertyList.h"

namespace {

using lumvik::Dictionary;
using lumvik::Project;

// Bounds on one run, so that a small input cannot make a slow one.
constexpr qsizetype kMaxProjects = 16;
constexpr qsizetype kMaxNodesPerProject = 20000;

void ignoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "project_list_fuzzer: %s\n%s\n", what, qPrintable(detail.left(4000)));
    std::abort();
}

// Nodes of the tree under value, counting stopped once past limit. Binary lists share objects,
// so a few bytes can unfold into a large tree.
qsizetype countNodes(const QVariant& value, qsizetype limit) {
    qsizetype count = 1;
    if (value.typeId() == QMetaType::QVariantMap) {
        const auto& map = *static_cast<const QVariantMap*>(value.constData());
        for (auto it = map.cbegin(); it != map.cend() && count <= limit; ++it)
            count += countNodes(it.value(), limit - count);
    } else if (value.typeId() == QMetaType::QVariantList) {
        const auto& list = *static_cast<const QVariantList*>(value.constData());
        for (auto it = list.cbegin(); it != list.cend() && count <= limit; ++it)
            count += countNodes(*it, limit - count);
    }
    return count;
}

QString describe(const QVariant& value) {
    return QString::fromUtf8(lumvik::propertyListToXml(value));
}

// Path and both values at the first place where a and b differ.
QString firstDifference(const QVariant& a, const QVariant& b, const QString& path) {
    if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap) {
        const QVariantMap ma = a.toMap(), mb = b.toMap();
        if (ma.keys() != mb.keys())
            return path + QStringLiteral(": keys differ\n") + describe(ma.keys()) +
                   describe(mb.keys());
        for (auto it = ma.cbegin(); it != ma.cend(); ++it)
            if (it.value() != mb.value(it.key()))
                return firstDifference(it.value(), mb.value(it.key()), path + '/' + it.key());
    } else if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
        const QVariantList la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return path + QStringLiteral(": %1 elements against %2").arg(la.size()).arg(lb.size());
        for (qsizetype i = 0; i < la.size(); ++i)
            if (la[i] != lb[i])
                return firstDifference(la[i], lb[i], path + '/' + QString::number(i));
    }
    return path + QStringLiteral(":\n") + describe(a) + describe(b);
}

void expectSameForm(const char* what, const Dictionary& expected, const Dictionary& actual) {
    if (actual != expected) fail(what, firstDifference(expected, actual, QString()));
}

// The XML we write for a stored form must be readable again.
void expectXmlReadsBack(const Dictionary& form) {
    QString error;
    if (!lumvik::propertyListFromData(lumvik::propertyListToXml(form), &error))
        fail("the XML written for a project does not read back", error);
}

void exerciseProject(const Dictionary& map) {
    if (countNodes(map, kMaxNodesPerProject) > kMaxNodesPerProject) return;
    lumvik::filesNamedBy(map);

    const auto project = Project::initWithDictionary(map);
    const Dictionary form = project->toDictionary();
    const Dictionary again = Project::initWithDictionary(form)->toDictionary();
    // Past 91 stacked layers the stacking rule appends layers numbered 91 and up in list order
    // (so that new layers land on top); such a project may restack once when read back.
    if (project->layerList.size() <= 91)
        expectSameForm("a stored form changes when read back", form, again);

    project->layoutTimes();
    project->rebuildLayerList();
    project->hitTest(1080, 1920, 540, 960, 0.5);
    project->hitTest(1080, 1920, 0, 0, 0);
    project->namedFiles();
    project->clampedRatioIndex(4);

    project->commitSnapshot();
    const Dictionary edited = project->toDictionary();
    if (!project->undo()) fail("undo refused after a snapshot", QString());
    if (project->layerList.size() <= 91)
        expectSameForm("undo does not bring back the first snapshot", form,
                       project->toDictionary());
    if (!project->redo()) fail("redo refused after an undo", QString());
    project->commitSnapshot();

    expectXmlReadsBack(form);
    expectXmlReadsBack(edited);
    expectXmlReadsBack(project->toDictionary());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(ignoreMessage);
    // Removed at a normal exit; a crashing run leaves it behind in the temporary folder.
    static QTemporaryDir folder;
    const QDir root(folder.path());
    if (!folder.isValid() || !root.mkpath("documents") || !root.mkpath("resources")) {
        std::fprintf(stderr, "project_list_fuzzer: cannot make a temporary folder\n");
        std::abort();
    }
    qputenv("LUMVIK_DOCUMENTS", root.filePath("documents").toLocal8Bit());
    qputenv("LUMVIK_RESOURCES", root.filePath("resources").toLocal8Bit());
    return 0;
}

// The reader of large lists, here cut into runs of a few bytes, promises the whole read's result:
// whatever it accepts, the whole read accepts as the same list.
void exerciseReaderInRuns(const QByteArray& bytes, const std::optional<QVariant>& root) {
    const std::optional<QVariantList> inRuns = lumvik::readListInRuns(bytes, 64);
    if (!inRuns) return;
    if (!root || root->typeId() != QMetaType::QVariantList)
        fail("the reader in runs accepts a list that the whole read refuses", QString());
    if (*inRuns != root->toList())
        fail("the reader in runs reads another list", firstDifference(root->toList(), *inRuns, {}));
}

// The list that the store promises to show of bytes: the whole list when it reads whole; of an
// XML list that does not, the longest lead of its whole elements that reads as a list on its own,
// in a plain frame (what comes before the elements holds no data, and may be the damaged part).
// Found by bisection, as a lead that reads has every shorter lead read too.
QVariantList promisedList(const QByteArray& bytes, const std::optional<QVariant>& root) {
    if (root) return root->typeId() == QMetaType::QVariantList ? root->toList() : QVariantList();
    const std::vector<lumvik::ElementRange> lead = lumvik::leadingRootElements(bytes);
    const auto closed = [&](size_t count) {
        const qsizetype begin = lead.front().begin;
        return lumvik::propertyListFromData(
            "<plist><array>" + bytes.mid(begin, lead[count - 1].end - begin) + "</array></plist>");
    };
    QVariantList best;
    size_t low = 1, high = lead.size();
    while (low <= high) {
        const size_t mid = (low + high) / 2;
        const std::optional<QVariant> list = closed(mid);
        if (list && list->typeId() == QMetaType::QVariantList) {
            best = list->toList();
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

// The bytes as the documents file "projects": the store loads the projects it promises, keeps an
// unreadable file beside, saves, and reads back as many projects as it saved.
void exerciseStore(const QByteArray& bytes, const std::optional<QVariant>& root) {
    if (root &&
        countNodes(*root, kMaxProjects * kMaxNodesPerProject) > kMaxProjects * kMaxNodesPerProject)
        return;
    QDir documents(qEnvironmentVariable("LUMVIK_DOCUMENTS"));
    for (const QString& name : documents.entryList(QDir::Files | QDir::Hidden))
        documents.remove(name);
    QFile file(lumvik::ProjectManager::storePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
    file.close();

    lumvik::ProjectManager manager;
    manager.load();
    QVariantList expected;
    for (const QVariant& element : promisedList(bytes, root))
        if (element.typeId() == QMetaType::QVariantMap)
            expected.append(Project::initWithDictionary(element.toMap())->toDictionary());
    if (manager.projects.size() != expected.size())
        fail("the store loads another number of projects than the list holds",
             QStringLiteral("%1 against %2").arg(manager.projects.size()).arg(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i)
        expectSameForm("the store loads another project than the list holds", expected[i].toMap(),
                       manager.projects[i]->toDictionary());
    if (!root && manager.keptCopy().isEmpty())
        fail("the store keeps no copy of a list it could not read", QString());
    QString error;
    if (!manager.save(&error)) fail("the store cannot save what it loaded", error);
    lumvik::ProjectManager again;
    again.load();
    if (again.projects.size() != manager.projects.size())
        fail("the saved list does not load back whole", QString());
    if (!root) {
        QFile kept(documents.filePath(manager.keptCopy()));
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != bytes)
            fail("the copy kept of an unreadable list is not the list", QString());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> root = lumvik::propertyListFromData(bytes);
    exerciseReaderInRuns(bytes, root);
    if (!root ||
        (root->typeId() == QMetaType::QVariantList && root->toList().size() <= kMaxProjects))
        exerciseStore(bytes, root);
    if (!root) return 0;
    if (root->typeId() == QMetaType::QVariantMap) {
        exerciseProject(root->toMap());
    } else if (root->typeId() == QMetaType::QVariantList) {
        const QVariantList list = root->toList();
        for (qsizetype i = 0; i < list.size() && i < kMaxProjects; ++i)
            if (list[i].typeId() == QMetaType::QVariantMap) exerciseProject(list[i].toMap());
    }
    return 0;
}
