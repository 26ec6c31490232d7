#include "bench/MakeTemplateProjectsCommand.h"

#include <QFileInfo>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik::bench {
namespace {

// 20,000 template projects are some 2 GB of list; a caption holds at most what the editor takes.
constexpr qlonglong kMaxProjects = 20000;

// Values of a stored form as the property-list reader counts them: every value and every key.
qsizetype valuesOf(const QVariant& value) {
    qsizetype count = 1;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) count += 1 + valuesOf(it.value());
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) count += valuesOf(element);
    }
    return count;
}

// A caption of letters letters: words of two to nine letters, a line every forty or so.
QString caption(qsizetype letters) {
    QString text;
    for (qsizetype i = 0; text.size() < letters; ++i) {
        if (!text.isEmpty()) text += (i % 6 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        text += QString(2 + i % 8, QChar(char16_t(u'a' + i % 26)));
    }
    return text.left(letters);
}

bool readCount(const QString& text, qlonglong max, qlonglong* count) {
    bool ok = false;
    *count = text.toLongLong(&ok);
    return ok && *count >= 0 && *count <= max;
}

}  // namespace

int runMakeTemplateProjects(const QStringList& arguments) {
    const QString usage = QStringLiteral("lumvik-bench make-template-projects OUT N [LETTERS]");
    qlonglong count = 0, letters = 0;
    if (arguments.size() < 2 || arguments.size() > 3 ||
        !readCount(arguments.at(1), kMaxProjects, &count) ||
        (arguments.size() == 3 && !readCount(arguments.at(2), TextInfo::maxTextLength, &letters))) {
        printError(QStringLiteral("lumvik-bench make-template-projects: N must be a whole number "
                                  "from 0 to %1 and LETTERS from 0 to %2; usage: %3")
                       .arg(kMaxProjects)
                       .arg(TextInfo::maxTextLength)
                       .arg(usage));
        return kExitUsage;
    }
    QString error;
    const ProjectPtr project =
        projectFromTemplate(QStringLiteral("0"), QStringLiteral("0"), &error);
    if (!project) {
        printError(QStringLiteral("lumvik-bench make-template-projects: ") + error);
        return kExitFailed;
    }
    // As the editor leaves it: every text drawn and cut into its segments; the caption is the
    // template's first text.
    for (const TextInfoPtr& text : project->textArray) {
        if (letters > 0 && text == project->textArray.first()) {
            text->text = caption(letters);
            text->segUnit = SegType::char_;
        }
        text->renderTexture();
    }
    const Dictionary form = project->toDictionary();
    ProjectManager manager;
    for (qlonglong i = 0; i < count; ++i)
        manager.projects.append(Project::initWithDictionary(form));
    if (!manager.saveTo(arguments.at(0), &error)) {
        printError(QStringLiteral("lumvik-bench make-template-projects: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("projects"), QString::number(count));
    printFigure(QStringLiteral("values"), QString::number(1 + count * valuesOf(form)));
    printFigure(QStringLiteral("bytes"), QString::number(QFileInfo(arguments.at(0)).size()));
    return kExitOk;
}

}  // namespace lumvik::bench
