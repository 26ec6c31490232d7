// Reading large stored lists in runs must give exactly what a whole-file read gives.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BinaryPropertyList.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/ProjectListReader.h"

namespace lumvik::testing {
namespace {

TEST(SplitRootArrayTest, FindsTheElementsOfPlainListsOnly) {
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n";
    const struct {
        const char* name;
        QByteArray xml;
        int elements;  // -1: not split
    } cases[] = {
        {"as written",
         head + "<array>\n\t<dict/>\n\t<dict><key>a</key><string>b</string></dict>\n"
                "</array>\n</plist>\n",
         2},
        {"bare", "<plist><array><true/><string>x</string></array></plist>", 2},
        {"comments",
         "<!-- a --><plist><!-- b --><array><!-- <dict> --><dict></dict><!-- c -->"
         "</array><!-- d --></plist><!-- e -->",
         1},
        {"markup inside texts",
         "<plist><array><string><![CDATA[</dict></array>]]></string><string>&lt;/array&gt;"
         "</string><dict><key>k</key><string>a<!-- </dict> -->b</string></dict></array></plist>",
         3},
        {"nested",
         "<plist><array><array><array/><dict><key>a</key><array></array></dict></array>"
         "</array></plist>",
         1},
        {"empty array", "<plist><array/></plist>", -1},
        {"empty array, open", "<plist><array></array></plist>", -1},
        {"root is a dictionary", "<plist><dict></dict></plist>", -1},
        {"other encoding",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><array><dict/>"
         "</array></plist>",
         -1},
        {"internal declarations",
         "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><array><dict/>"
         "</array></plist>",
         -1},
        {"unknown plist attributes", "<plist version=\"2\"><array><dict/></array></plist>", -1},
        {"text in the array", "<plist><array>x<dict/></array></plist>", -1},
        {"trailing bytes", "<plist><array><dict/></array></plist>x", -1},
        {"unclosed element", "<plist><array><dict><key>a</key></array></plist>", -1},
        {"unclosed comment", "<plist><array><dict/><!-- </array></plist>", -1},
        {"stray closing tag", "<plist><array></dict></array></plist>", -1},
        {"truncated", "<plist><array><dict><key>a", -1},
        {"too deep",
         "<plist><array>" + QByteArray("<array>").repeated(600) +
             QByteArray("</array>").repeated(600) + "</array></plist>",
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto elements = splitRootArray(c.xml);
        if (c.elements < 0) {
            EXPECT_FALSE(elements);
            continue;
        }
        ASSERT_TRUE(elements);
        EXPECT_EQ(int(elements->size()), c.elements);
        // Each range is one whole element that parses on its own.
        for (const ElementRange& range : *elements) {
            const QByteArray text = c.xml.mid(range.begin, range.end - range.begin);
            EXPECT_TRUE(propertyListFromData("<plist>" + text + "</plist>")) << text.constData();
        }
    }
}

class ProjectListReaderTest : public ModelFixture {
  protected:
    // A list above the size from which runs are used: projects with long texts, some elements
    // that are not projects, and comments and character data that a naive cut would trip on.
    QByteArray largeList(QVariantList* forms) const {
        for (int i = 0; i < 320; ++i) {
            Dictionary form = projectForm(QStringLiteral("p%1").arg(i), i % 3);
            form["thumbImage"] = QString(4000, QChar(u'a' + i % 26));
            forms->append(form);
            if (i % 50 == 7) forms->append(QStringLiteral("MARK%1").arg(i));
        }
        QByteArray xml = propertyListToXml(*forms);
        xml.replace("<string>MARK57</string>", "<string><![CDATA[</dict></array>]]></string>");
        xml.replace("<array>", "<array><!-- </array> -->");
        (*forms)[forms->indexOf(QStringLiteral("MARK57"))] = QStringLiteral("</dict></array>");
        return xml;
    }
};

TEST_F(ProjectListReaderTest, LargeListsReadInRunsLikeAWholeRead) {
    QVariantList forms;
    const QByteArray xml = largeList(&forms);
    ASSERT_GT(xml.size(), 1 << 20);
    ASSERT_TRUE(splitRootArray(xml));
    writeFile(document("big"), xml);

    const std::optional<QVariant> whole = readPropertyList(document("big"));
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->toList(), forms);
    QList<ProjectPtr> expected;
    qsizetype notProjects = 0;
    for (const QVariant& form : forms) {
        if (form.typeId() == QMetaType::QVariantMap)
            expected.append(Project::initWithDictionary(form.toMap()));
        else
            ++notProjects;
    }

    QList<ProjectPtr> projects = {Project::init()};  // appended to, never replaced
    const ProjectListReading reading = readProjectList(document("big"), &projects);
    EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::read);
    EXPECT_EQ(reading.loaded, expected.size());
    EXPECT_EQ(reading.skipped, notProjects);
    ASSERT_EQ(projects.size(), expected.size() + 1);
    projects.removeFirst();
    EXPECT_EQ(formsOf(projects), formsOf(expected));
}

// Every element of a list makes a project, however few bytes it takes: a list of more elements
// than any user keeps is refused with the reason, whether read whole or in runs, before any
// project is made; so is a binary list whose shared objects unfold to far more than its size.
// Each is refused for its size, not as broken.
TEST_F(ProjectListReaderTest, ListsOfTooManyElementsOrValuesAreRefusedUnbuilt) {
    const auto list = [](const QByteArray& elements) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>" + elements +
               "</array></plist>";
    };
    const struct {
        const char* name;
        QByteArray xml;
        const char* reason;
    } cases[] = {
        {"read whole", list(QByteArray("<true/>").repeated(40000)), "more than the 32768 projects"},
        // Each as large as the smallest projects people save.
        {"read in runs", list(("<dict>" + QByteArray(120, ' ') + "</dict>").repeated(34000)),
         "more than the 32768 projects"},
        // Each dictionary is a model object with its defaults: a few bytes cannot stand for
        // thousands of them, as projects or as layers.
        {"empty projects", list(QByteArray("<dict/>").repeated(32768)),
         "too many dictionaries for its size"},
        {"empty layers",
         list("<dict><key>bgArray</key><array>" + QByteArray("<dict/>").repeated(150000) +
              "</array></dict>"),
         "too many dictionaries for its size"},
        {"a shared project", sharedProjectList(), "too much text once unfolded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(document("many"), c.xml);
        QList<ProjectPtr> projects;
        const ProjectListReading reading = readProjectList(document("many"), &projects);
        EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::unreadable);
        EXPECT_TRUE(reading.error.contains(c.reason)) << reading.error.toStdString();
        EXPECT_TRUE(reading.tooLarge);
        EXPECT_TRUE(projects.isEmpty());
    }
}

TEST_F(ProjectListReaderTest, ABrokenElementGivesTheWholeReadsAnswerAndTheProjectsBeforeIt) {
    QVariantList forms;
    QByteArray xml = largeList(&forms);
    // Accepted by the cutter, refused by the parser: the run holding it fails.
    const qsizetype at = xml.indexOf("<string>p200</string>");
    ASSERT_GT(at, 0);
    xml.replace(at, 8, "<strung>");
    ASSERT_TRUE(splitRootArray(xml));
    writeFile(document("big"), xml);

    QString wholeError;
    EXPECT_FALSE(readPropertyList(document("big"), &wholeError));
    QList<ProjectPtr> projects = {Project::init()};
    const ProjectListReading reading = readProjectList(document("big"), &projects);
    EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::unreadable);
    EXPECT_FALSE(reading.tooLarge);
    EXPECT_EQ(reading.error, wholeError);
    EXPECT_EQ(reading.loaded, 200);
    ASSERT_EQ(projects.size(), 201);
    EXPECT_EQ(projects.last()->createTime, "p199");
}

TEST_F(ProjectListReaderTest, ADamagedPrologOrEndGivesTheWholeReadsAnswer) {
    QVariantList forms;
    const QByteArray xml = largeList(&forms);
    const qsizetype plist = xml.indexOf("<plist");
    ASSERT_GT(plist, 0);
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"as written", xml},
        // "<!-->" opens a comment and does not close it; with no "-->" after it the whole read
        // refuses the list, which the runs took as a closed comment.
        {"a comment that never closes before the list",
         QByteArray(xml).replace("<array><!-- </array> -->", "<array>").insert(plist, "<!--->")},
        {"a comment that never closes after the list", QByteArray(xml).append("<!--->")},
        {"a comment that closes only inside the list", QByteArray(xml).insert(plist, "<!--->")},
        {"a declaration cut short", QByteArray(xml).replace("?>", "?")},
        {"another encoding", QByteArray(xml).replace("UTF-8", "UTF-16")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(document("big"), c.text);
        QString wholeError;
        const std::optional<QVariant> whole = readPropertyList(document("big"), &wholeError);
        // In runs of a few bytes, as the fuzz target reads, and in the program's runs.
        const std::optional<QVariantList> inRuns = readListInRuns(c.text, 512);
        if (inRuns) {
            ASSERT_TRUE(whole);
            EXPECT_EQ(*inRuns, whole->toList());
        }
        QList<ProjectPtr> projects;
        const ProjectListReading reading = readProjectList(document("big"), &projects);
        if (!whole || whole->typeId() != QMetaType::QVariantList) {
            EXPECT_FALSE(inRuns);
            EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::unreadable);
            if (!whole) EXPECT_EQ(reading.error, wholeError);
            EXPECT_TRUE(projects.isEmpty());
        } else {
            EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::read);
            EXPECT_EQ(reading.loaded + reading.skipped, whole->toList().size());
        }
    }
    // The plain list is read in runs, and the whole read refuses the first unclosed comment.
    EXPECT_TRUE(readListInRuns(xml, 512));
    EXPECT_FALSE(propertyListFromData(
        QByteArray(xml).replace("<array><!-- </array> -->", "<array>").insert(plist, "<!--->")));
}

}  // namespace
}  // namespace lumvik::testing
