<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The tutorial videos cannot be played in this version yet.</source>
        <translation>لا يمكن تشغيل الفيديوهات التعليمية في هذا الإصدار بعد.</translation>
    </message>
</context>
<context>
    <name>lumvik::MainWindow</name>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>المشاريع</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>الشرح</translation>
    </message>
</context>
<context>
    <name>lumvik::TemplateController</name>
    <message>
        <source>Follow us</source>
        <translation>تابعنا</translation>
    </message>
    <message>
        <source>The saved projects could not all be read. The projects found before the damage are shown; the file as it was is kept in the documents folder as "%1".</source>
        <translation>تعذرت قراءة كل المشاريع المحفوظة. تظهر المشاريع التي سبقت التلف، والملف كما كان محفوظ في مجلد المستندات باسم "%1".</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectCell</name>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>lumvik::ProjectController</name>
    <message>
        <source>Do you watn to Delete this project?</source>
        <translation>هل تريد حذف هذا المشروع؟</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorPlaceholder</name>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>The editor is not part of this version yet: this screen only shows the project.</source>
        <translation>المحرر ليس جزءاً من هذا الإصدار بعد: تعرض هذه الشاشة المشروع فقط.</translation>
    </message>
</context>
<context>
    <name>lumvik::EditorWidget</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Do you want to save?</source>
        <translation>هل تريد الحفظ؟</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>A video is being exported. Wait for it to finish, or cancel the export and close?</source>
        <translation>يجري تصدير فيديو. هل تنتظر حتى ينتهي، أم تلغي التصدير وتغلق البرنامج؟</translation>
    </message>
    <message>
        <source>Cancel export</source>
        <translation>إلغاء التصدير</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>انتظار</translation>
    </message>
</context>
<context>
    <name>lumvik::EditController</name>
    <message>
        <source>No audio channel</source>
        <translation>لا توجد قناة صوت</translation>
    </message>
    <message>
        <source>The music file could not be copied.</source>
        <translation>تعذر نسخ ملف الموسيقى.</translation>
    </message>
</context>
<context>
    <name>TutorialController</name>
    <message>
        <source>Try again</source>
        <translation>حاول مرة أخرى</translation>
    </message>
    <message>
        <source>Lumvik tutorial, %1</source>
        <translation>شرح Lumvik، %1</translation>
    </message>
</context>
<context>
    <name>WebVideoPlayer</name>
    <message>
        <source>The tutorial videos need a network connection. They load as soon as the computer is back online.</source>
        <translation>تحتاج الفيديوهات التعليمية إلى اتصال بالشبكة. ستُحمَّل فور عودة الحاسوب إلى الاتصال.</translation>
    </message>
</context>
<context>
    <name>lumvik::PickerController</name>
    <message>
        <source>%1 files are left out: this computer cannot read them.</source>
        <translation>لم تُعرض ملفات %1: لا يستطيع هذا الحاسوب قراءتها.</translation>
    </message>
</context>
</TS>
