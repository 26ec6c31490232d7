#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "FileSizeLimit.h"
#include "lumvik/storedform/PropertyList.h"
#include "lumvik/storedform/PropertyListGuard.h"
#include "support/BinaryPropertyList.h"

namespace lumvik {
using lumvik::testing::bigEndian;
using lumvik::testing::binaryFromXml;
using lumvik::testing::handBinary;
using lumvik::testing::sharedProjectList;
namespace {

QByteArray allBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    return bytes;
}

// Every kind the stored lists use, with texts that need escaping or are outside ASCII.
QVariantMap sample() {
    return {
        {"name", QString("Tom & Jerry <draft> \"one\"")},
        {"arabic", QString::fromUtf8("مرحبا بالعالم")},
        {"emoji", QString::fromUtf8("🎬 clip 😀")},
        {"empty", QString()},
        {"flag", true},
        {"off", false},
        {"count", qint64(-42)},
        {"big", qint64(1) << 40},
        {"ratio", 0.1},
        {"bytes", allBytes()},
        {"when", QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9), Qt::UTC)},
        {"layers",
         QVariantList{QVariantMap{{"type", "0"}, {"x", "1.5"}}, QVariantMap(), QVariantList()}},
        {"nested", QVariantMap{{"inner", QVariantMap{{"k", "v"}}}}},
    };
}

void expectKinds(const QVariantMap& map) {
    EXPECT_EQ(map["name"].typeId(), QMetaType::QString);
    EXPECT_EQ(map["empty"].typeId(), QMetaType::QString);
    EXPECT_EQ(map["flag"].typeId(), QMetaType::Bool);
    EXPECT_EQ(map["count"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(map["ratio"].typeId(), QMetaType::Double);
    EXPECT_EQ(map["bytes"].typeId(), QMetaType::QByteArray);
    EXPECT_EQ(map["when"].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(map["when"].toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(map["layers"].typeId(), QMetaType::QVariantList);
    EXPECT_EQ(map["nested"].typeId(), QMetaType::QVariantMap);
}

// Big-endian bytes of value, size of them.
QByteArray nestedXml(int depth) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" +
           QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) +
           "</plist>";
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PropertyListTest, XmlRoundTripKeepsValuesAndKinds) {
    const QByteArray xml = propertyListToXml(sample());
    EXPECT_TRUE(xml.startsWith("<?xml"));
    EXPECT_TRUE(xml.contains("Tom &amp; Jerry &lt;draft"));

    QString error;
    const auto value = propertyListFromData(xml, &error);
    ASSERT_TRUE(value) << error.toStdString();
    EXPECT_EQ(*value, QVariant(sample()));
    expectKinds(value->toMap());
    // Writing is deterministic: the same value gives the same bytes.
    EXPECT_EQ(propertyListToXml(*value), xml);
}

// A list written element by element, each encoded on its own, is the list written whole.
TEST(PropertyListTest, AListInPartsIsTheListWrittenWhole) {
    const QVariantMap nestedList{{"list", QVariantList{QVariantList{}, QVariantMap{}, "</array>"}}};
    const struct {
        const char* name;
        QVariantList list;
    } cases[] = {
        {"one text", {QString("a")}},
        {"dictionaries with every kind", {sample(), QVariantMap{}, sample()}},
        {"lists and markup in texts", {nestedList, QVariantList{}, QString("</plist>\n<array>")}},
        {"scalars", {true, 7, 2.5, QByteArray("\0\1", 2)}},
    };
    const XmlListFrame& frame = propertyListFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray parts = frame.head;
        for (const QVariant& element : c.list) parts += propertyListElementXml(element);
        parts += frame.tail;
        EXPECT_EQ(parts, propertyListToXml(c.list));
    }
}

TEST(PropertyListTest, BinaryFilesAreRead) {
    const QByteArray binary = binaryFromXml(propertyListToXml(sample()));
    ASSERT_TRUE(binary.startsWith("bplist00"));
    QTemporaryDir dir;
    writeFile(dir.filePath("list.plist"), binary);

    QString error;
    const auto value = readPropertyList(dir.filePath("list.plist"), &error);
    ASSERT_TRUE(value) << error.toStdString();
    EXPECT_EQ(*value, QVariant(sample()));
    expectKinds(value->toMap());
}

TEST(PropertyListTest, OtherInputKindsAreWrittenAsTheirPropertyListKinds) {
    const QVariantMap in{
        {"int", 7},
        {"uint", 8u},
        {"float", 0.5f},
        {"strings", QStringList{"a", "b"}},
        {"hash", QVariantHash{{"z", "1"}, {"a", "2"}}},
        {"huge", quint64(18446744073709551615ULL)},
        {"other", QVariant(QSize(3, 4))},
    };
    const auto out = propertyListFromData(propertyListToXml(in));
    ASSERT_TRUE(out);
    const QVariantMap map = out->toMap();
    EXPECT_EQ(map["int"], QVariant(qint64(7)));
    EXPECT_EQ(map["int"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(map["uint"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(map["float"], QVariant(0.5));
    EXPECT_EQ(map["float"].typeId(), QMetaType::Double);
    EXPECT_EQ(map["strings"], QVariant(QVariantList{"a", "b"}));
    EXPECT_EQ(map["hash"], QVariant(QVariantMap{{"a", "2"}, {"z", "1"}}));
    EXPECT_EQ(map["huge"], QVariant(QString("18446744073709551615")));
    EXPECT_EQ(map["other"].typeId(), QMetaType::QString);
}

TEST(PropertyListTest, ForeignXmlAndUidNodes) {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment with <array> inside must not count as nesting -->
<dict>
	<key>yes</key><true/>
	<key>no</key><false/>
	<key>n</key><integer>-3</integer>
	<key>r</key><real>2.5</real>
	<key>d</key><date>2001-01-01T00:00:10Z</date>
	<key>b</key><data>AAEC</data>
	<key>e</key><dict/>
	<key>a</key><array/>
</dict>
</plist>)";
    const auto value = propertyListFromData(xml);
    ASSERT_TRUE(value);
    const QVariantMap expected{
        {"yes", true},
        {"no", false},
        {"n", qint64(-3)},
        {"r", 2.5},
        {"d", QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10), Qt::UTC)},
        {"b", QByteArray("\0\1\2", 3)},
        {"e", QVariantMap()},
        {"a", QVariantList()},
    };
    EXPECT_EQ(*value, QVariant(expected));

    // A uid (keyed archives) is no text, so model readers take it as missing.
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "uid", plist_new_uid(5));
    plist_dict_set_item(dict, "text", plist_new_string("kept"));
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bin, &length);
    const auto withUid = propertyListFromData(QByteArray(bin, length));
    plist_to_bin_free(bin);
    plist_free(dict);
    ASSERT_TRUE(withUid);
    const QVariantMap map = withUid->toMap();
    EXPECT_TRUE(map.contains("uid"));
    EXPECT_NE(map["uid"].typeId(), QMetaType::QString);
    EXPECT_EQ(map["text"], QVariant(QString("kept")));
}

TEST(PropertyListTest, SharedObjectsAndModestNestingAreRead) {
    // An array that refers twice to one string object.
    const auto shared = propertyListFromData(handBinary({"\xA2\x01\x01", "\x51x"}));
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared, QVariant(QVariantList{"x", "x"}));

    EXPECT_TRUE(propertyListFromData(nestedXml(100)));
    EXPECT_TRUE(propertyListFromData(binaryFromXml(nestedXml(100))));
}

// The depth check reads markup as an XML reader does: what comments, CDATA, processing
// instructions, declarations and quoted values hold is not nesting, and no disguise of a tag lets
// deep nesting through to the parser (which would overflow the stack freeing it).
TEST(PropertyListTest, NestingIsCountedThroughEveryKindOfMarkup) {
    const int deep = 200000;
    const auto list = [](const QByteArray& body) {
        return "<plist version=\"1.0\">" + body + "</plist>";
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refusal;  // nullptr: reads as a list of one text ending in "x"
    } cases[] = {
        {"slash before '>' in a quoted value",
         list(QByteArray("<array x=\"/>\">").repeated(deep) +
              QByteArray("</array>").repeated(deep)),
         "nested too deeply"},
        {"slash before '>' in a single-quoted value",
         list(QByteArray("<array x='/>'>").repeated(deep)), "nested too deeply"},
        {"closed by tags of other elements", list(QByteArray("<array></dict>").repeated(deep)),
         "nested too deeply"},
        {"tags within a quoted value",
         list("<array x=\"" + QByteArray("<array>").repeated(deep) + "\">"),
         "not a valid property list"},
        {"tags within a declaration",
         "<!DOCTYPE plist [\"" + QByteArray("<array>").repeated(deep) + "\"]>" +
             list("<array><string>x</string></array>"),
         "not a valid property list"},
        {"tags within a comment",
         list("<!--" + QByteArray("<array>").repeated(deep) +
              "--><array><string>x</string></array>"),
         nullptr},
        {"tags within a processing instruction",
         list("<?x " + QByteArray("<array>").repeated(deep) +
              "?><array><string>x</string></array>"),
         nullptr},
        {"tags within a CDATA section",
         list("<array><string><![CDATA[" + QByteArray("<array>").repeated(deep) +
              "]]>x</string></array>"),
         nullptr},
        {"'>' and '/>' in quoted values",
         list("<array a=\">\" b=\"/>\"><string>x</string></array>"), nullptr},
        {"'>' in a declaration",
         "<!DOCTYPE plist [<!ENTITY a \"/>\">]>" + list("<array><string>x</string></array>"),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QVariant> value = propertyListFromData(c.bytes, &error);
        if (c.refusal) {
            EXPECT_EQ(value, std::nullopt);
            EXPECT_EQ(error, c.refusal);
        } else {
            ASSERT_TRUE(value) << error.toStdString();
            const QVariantList texts = value->toList();
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts[0].toString().endsWith('x'));
        }
    }
}

// Each of these is a few bytes or megabytes that libplist would turn into gigabytes or minutes of
// work: refused, with the reason, before it reads them, and told apart from a broken list.
TEST(PropertyListTest, ListsBeyondTheReadersLimitsAreRefusedWithTheReason) {
    // 23 arrays, each holding the next twice: 2^23 values once libplist copies shared objects.
    std::vector<QByteArray> doubling;
    for (int i = 0; i < 23; ++i) doubling.push_back(QByteArray("\xA2") + char(i + 1) + char(i + 1));
    doubling.push_back("\xA0");
    // 1,000 uses of one 300 KB text: 300 MB once unfolded.
    const QByteArray uses = QByteArray("\xAF\x11") + bigEndian(1000, 2) + QByteArray(1000, '\x01');
    const QByteArray text = QByteArray("\x5F\x12") + bigEndian(300000, 4) + QByteArray(300000, 'a');
    // 20 doublings: 2^21 values, which a file of a few bytes cannot hold without sharing arrays.
    std::vector<QByteArray> twentyDoublings(doubling.begin(), doubling.begin() + 20);
    twentyDoublings.push_back("\xA0");
    const auto xmlList = [](const QByteArray& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
    };
    QByteArray keys;
    for (int i = 0; i <= 65536; ++i) keys += "<key>k" + QByteArray::number(i) + "</key><true/>";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refusal;
    } cases[] = {
        {"shared arrays", handBinary(doubling), "too many values once unfolded"},
        {"shared arrays within the fixed limits", handBinary(twentyDoublings),
         "too many values once unfolded"},
        {"shared text", handBinary({uses, text}, 4), "too much text once unfolded"},
        {"a shared project", sharedProjectList(), "too much text once unfolded"},
        {"many empty dictionaries",
         xmlList("<array>" + QByteArray("<dict/>").repeated(32768) + "</array>"),
         "too many dictionaries for its size"},
        // 20,000 uses of one empty dictionary: as many layers, each filled in with defaults.
        // The file holds 64 KB more, which leaves room for its dictionaries, but not for shared
        // ones.
        {"a shared dictionary",
         handBinary({QByteArray("\xAF\x11") + bigEndian(17000, 2) + QByteArray(17000, '\x01'),
                     "\xD0", QByteArray("\x4F\x12") + bigEndian(65536, 4) + QByteArray(65536, 'x')},
                    4),
         "too many values once unfolded"},
        {"many empty elements",
         xmlList("<array>" + QByteArray("<a/>").repeated(int(kMaxPropertyListNodes)) + "</array>"),
         "too many values"},
        {"a dictionary of many keys", xmlList("<dict>" + keys + "</dict>"),
         "a dictionary holds too many keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(propertyListFromData(c.bytes, &error), std::nullopt);
        EXPECT_EQ(error, c.refusal);
        bool tooLarge = false;
        const auto* data = reinterpret_cast<const uchar*>(c.bytes.constData());
        const size_t size = size_t(c.bytes.size());
        if (c.bytes.startsWith("bplist"))
            binaryShapeIsSafe(data, size, &error, &tooLarge);
        else
            xmlMarkupIsSafe(c.bytes.constData(), c.bytes.constData() + size, &error, &tooLarge);
        EXPECT_TRUE(tooLarge);
    }
    // Just within the limits, such lists are read.
    std::vector<QByteArray> within;
    for (int i = 0; i < 13; ++i) within.push_back(QByteArray("\xA2") + char(i + 1) + char(i + 1));
    within.push_back("\xA0");
    EXPECT_TRUE(propertyListFromData(handBinary(within)));
    EXPECT_TRUE(
        propertyListFromData(xmlList("<dict>" + keys.left(keys.lastIndexOf("<key>")) + "</dict>")));
    // A broken list is not refused for its size.
    QString error;
    bool tooLarge = true;
    const QByteArray cycle = handBinary({"\xA1\x00"});
    EXPECT_FALSE(binaryShapeIsSafe(reinterpret_cast<const uchar*>(cycle.constData()),
                                   size_t(cycle.size()), &error, &tooLarge));
    EXPECT_FALSE(tooLarge);
}

// A binary list shares its equal texts and numbers, so it unfolds to more values and text than
// its size: a list as large as people make, written in binary, reads back whole.
TEST(PropertyListTest, LargeBinaryListsOfSharedScalarsAreRead) {
    QVariantList projects;
    // More values than the allowance for shared containers, and fewer than the file's bytes.
    const QString caption(60, QChar(u'a'));
    for (int i = 0; i < 2000; ++i) {
        QVariantList letters;
        // A dozen keys, as the model's smallest dictionaries hold.
        for (int j = 0; j < 40; ++j) {
            QVariantMap letter{{"text", caption}};
            for (const char* key : {"start", "duration", "x", "y", "w", "h", "scale", "alpha",
                                    "angle", "speed", "offsetTime"})
                letter.insert(key, QString::number(j % 4) + ".0");
            letters.append(letter);
        }
        projects.append(QVariantMap{{"textArray", letters}, {"createTime", "2024-05-01"}});
    }
    const QByteArray binary = binaryFromXml(propertyListToXml(projects));
    ASSERT_TRUE(binary.startsWith("bplist00"));
    QString error;
    const std::optional<QVariant> read = propertyListFromData(binary, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(*read, QVariant(projects));
}

// Only a regular file is opened: a pipe would wait for a writer and a device never ends. A file
// larger than any list is refused before it is read.
TEST(PropertyListTest, OnlyRegularFilesOfAListsSizeAreRead) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath("device");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString huge = dir.filePath("huge");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(
            file.resize(qint64(kMaxPropertyListBytes) + 1));  // sparse: takes no room on the disk
    }
    const QString linked = dir.filePath("linked");
    writeFile(dir.filePath("list"), propertyListToXml(QVariantList{"x"}));
    ASSERT_TRUE(QFile::link(dir.filePath("list"), linked));
    for (const auto& [path, reason] :
         {std::pair{pipe, "it is not a regular file"},
          std::pair{device, "it is not a regular file"}, std::pair{huge, "too large"}}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_EQ(readPropertyList(path, &error), std::nullopt);
        EXPECT_EQ(error, propertyListReadError(path, reason));
    }
    EXPECT_EQ(readPropertyList(linked), QVariant(QVariantList{"x"}));
}

TEST(PropertyListTest, BrokenFilesGiveAnErrorNamingTheFile) {
    QTemporaryDir dir;
    const QByteArray xml = propertyListToXml(sample());
    const QByteArray binary = binaryFromXml(xml);

    // A tiny file whose objects each refer twice to the next: 2^60 values once unfolded.
    std::vector<QByteArray> bomb;
    for (int i = 0; i < 59; ++i) bomb.push_back(QByteArray("\xA2") + char(i + 1) + char(i + 1));
    bomb.push_back("\xA0");

    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"halfXml", xml.left(xml.size() / 2)},
        {"halfBinary", binary.left(binary.size() / 2)},
        {"binaryJunk", "bplist00" + QByteArray(40, '\x7f')},
        {"unclosed", "<plist version=\"1.0\"><array><string>x</array></plist>"},
        {"deepXml", nestedXml(100000)},
        {"deepBinary", binaryFromXml(nestedXml(2000))},
        {"cycle", handBinary({QByteArray("\xA1\x00", 2)})},
        {"bomb", handBinary(bomb)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = dir.filePath(file.name);
        writeFile(path, file.bytes);
        QString error;
        EXPECT_EQ(readPropertyList(path, &error), std::nullopt);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(error.contains('\n'));
        EXPECT_EQ(propertyListFromData(file.bytes), std::nullopt);
    }

    for (const QString& path : {dir.filePath("missing.plist"), dir.path(), QString()}) {
        QString error;
        EXPECT_EQ(readPropertyList(path, &error), std::nullopt);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
    EXPECT_EQ(readPropertyList(dir.filePath("missing.plist")), std::nullopt);  // no error wanted
}

TEST(PropertyListTest, AtomicWriteReplacesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("projects.plist");
    const QVariant first = QVariantList{QVariantMap{{"name", "first"}}};
    const QVariant second = QVariantList{QVariantMap{{"name", "second"}}, QVariantMap()};

    QString error;
    ASSERT_TRUE(writePropertyListAtomically(path, first, &error)) << error.toStdString();
    ASSERT_TRUE(writePropertyListAtomically(path, second, &error)) << error.toStdString();
    EXPECT_EQ(readPropertyList(path), second);
    EXPECT_EQ(readFile(path), propertyListToXml(second));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"projects.plist"});
}

TEST(PropertyListTest, FailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QVariant value = QVariantMap{{"new", "value"}};

    // The path is a folder: it and its contents stay.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    writeFile(dir.filePath("folder/inside"), "kept");
    QString error;
    EXPECT_FALSE(writePropertyListAtomically(dir.filePath("folder"), value, &error));
    EXPECT_TRUE(error.contains(dir.filePath("folder"))) << error.toStdString();
    EXPECT_EQ(readFile(dir.filePath("folder/inside")), "kept");

    // The folder is missing.
    EXPECT_FALSE(writePropertyListAtomically(dir.filePath("none/list.plist"), value));

    // Tests run as root, which ignores folder permissions; a name of the longest length leaves no
    // room for the temporary file's suffix, so the new file cannot be put in place.
    const QString longPath = dir.filePath(QString(255, 'n'));
    writeFile(longPath, "old");
    error.clear();
    EXPECT_FALSE(writePropertyListAtomically(longPath, value, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(longPath), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // The disk fills up part way: the old list stays whole and no temporary file is left.
    const QString list = dir.filePath("list.plist");
    writeFile(list, "old");
    QVariantList big;
    for (int i = 0; i < 200; ++i) big.append(QString(20, 'x'));
    {
        testing::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(writePropertyListAtomically(list, big));
    }
    EXPECT_EQ(readFile(list), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace lumvik
