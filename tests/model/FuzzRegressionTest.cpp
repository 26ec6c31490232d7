// Inputs that the property-list fuzzer (fuzz/) found to break the model, reduced by hand and
// kept as fixed cases: each must read, and its stored form must read back unchanged.

#include <gtest/gtest.h>

#include <QByteArray>

#include "ModelFixture.h"
#include "lumvik/model/Project.h"
#include "lumvik/storedform/PropertyList.h"

namespace lumvik {
namespace {

class FuzzRegressionTest : public testing::ModelFixture {};

struct Found {
    const char* name;
    QByteArray bytes;
};

const Found kFound[] = {
    // A video content that cannot be read and has no stored length got a length (-0.05) that
    // the stored form cannot hold at 32 bits, so the second save wrote another text.
    {"unreadable video without a length",
     R"(<plist><dict><key>bgArray</key><array><dict><key>contents</key><array><dict>)"
     R"(<key>contentType</key><string>video</string></dict></array></dict></array></dict></plist>)"},
    // A music layer whose map named another kind skipped reading its contents' media the first
    // time only: the form it wrote said "music" and read differently.
    {"music layer stored with another kind",
     R"(<plist><dict><key>musicArray</key><array><dict><key>mediaType</key><string>text</string>)"
     R"(<key>contents</key><array><dict><key>assetDuration</key><string>2</string></dict>)"
     R"(</array></dict></array></dict></plist>)"},
    // A length too large for 32 bits read as infinity, was written as "inf" and read back as 0.
    {"video length too large for 32 bits",
     R"(<plist><dict><key>bgArray</key><array><dict><key>contents</key><array><dict>)"
     R"(<key>contentType</key><string>video</string><key>assetDuration</key><string>1e39</string>)"
     R"(</dict></array></dict></array></dict></plist>)"},
};

TEST_F(FuzzRegressionTest, StoredFormsOfFoundInputsReadBackUnchanged) {
    for (const Found& found : kFound) {
        SCOPED_TRACE(found.name);
        QString error;
        const auto root = propertyListFromData(found.bytes, &error);
        ASSERT_TRUE(root) << error.toStdString();
        const auto project = Project::initWithDictionary(root->toMap());
        const Dictionary form = project->toDictionary();

        EXPECT_EQ(Project::initWithDictionary(form)->toDictionary(), form);
        // Undo reads the first snapshot back into the live project: the same form again.
        project->commitSnapshot();
        ASSERT_TRUE(project->undo());
        EXPECT_EQ(project->toDictionary(), form);
    }
}

}  // namespace
}  // namespace lumvik
